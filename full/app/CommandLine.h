#pragma once

#include <QString>
#include <QStringList>

namespace krapik::pro {

// krapik-pro's command line, read before any display is opened so that --help
// and --version work without one. It only decides: main() opens the window,
// runs the one-shot pick from the screen, or prints the two texts and ends
// with the status.
class CommandLine
{
public:
    // The status of a command line that cannot be understood.
    static constexpr int UsageErrorStatus = 2;

    enum class Action {
        OpenWindow,
        Pick, // --pick: one colour from the screen, its code printed
        Exit, // print the texts, end with exitStatus()
    };

    // The arguments as main() received them, the program's own name first.
    explicit CommandLine(const QStringList &arguments);

    // main()'s arguments as a list, without an application object.
    static QStringList argumentsOf(int argc, char *argv[]);

    Action action() const { return m_action; }
    // --dec: the picked code as "125,125,125" instead of "7D7D7D".
    bool decimal() const { return m_decimal; }
    // --copy: the picked code on the clipboard too, staying there after the
    // command has returned.
    bool copy() const { return m_copy; }
    QString standardOutput() const { return m_standardOutput; }
    // At most one line, for a command line that cannot be understood.
    QString standardError() const { return m_standardError; }
    int exitStatus() const { return m_exitStatus; }

    // Writes the two texts to standard output and standard error; returns the
    // exit status.
    int report() const;

private:
    Action m_action = Action::OpenWindow;
    bool m_decimal = false;
    bool m_copy = false;
    QString m_standardOutput;
    QString m_standardError;
    int m_exitStatus = 0;
};

} // namespace krapik::pro
