#pragma once

#include <QString>
#include <QStringList>

namespace krapik::compact {

// krapik's command line, read before any display is opened so that --help and
// --version work without one. It only decides: main() opens the window, or
// prints the two texts and ends with the status.
class CommandLine
{
public:
    // The status of a command line that cannot be understood.
    static constexpr int UsageErrorStatus = 2;

    // The arguments as main() received them, the program's own name first.
    explicit CommandLine(const QStringList &arguments);

    // main()'s arguments as a list, without an application object.
    static QStringList argumentsOf(int argc, char *argv[]);

    // True: open the window (nothing to print). False: print and end.
    bool opensWindow() const { return m_opensWindow; }
    QString standardOutput() const { return m_standardOutput; }
    // At most one line, for a command line that cannot be understood.
    QString standardError() const { return m_standardError; }
    int exitStatus() const { return m_exitStatus; }

    // Writes the two texts to standard output and standard error; returns the
    // exit status.
    int report() const;

private:
    bool m_opensWindow = true;
    QString m_standardOutput;
    QString m_standardError;
    int m_exitStatus = 0;
};

} // namespace krapik::compact
