#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

// One call of a desktop portal method that answers through a Request object:
// subscribes to the answer before calling, then waits for it without taking
// user input meanwhile.
class PortalRequest : public QObject
{
    Q_OBJECT

public:
    // Calls `method` of `interface` on the portal with the parent window left
    // empty. True when the portal answered with success within the time.
    bool call(const QString &interface, const QString &method, QVariantMap options, int timeoutMs);

    const QVariantMap &results() const { return m_results; }

signals:
    void answered();

private slots:
    void response(uint code, const QVariantMap &results);

private:
    bool m_answered = false;
    uint m_code = 2;
    QVariantMap m_results;
};
