#pragma once

#include <QObject>
#include <QString>

// The root context object "consoleStatus" of the scene tests: a desktop out of developer mode
// by default.
class FakeConsoleStatus : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isConsole MEMBER m_isConsole NOTIFY isConsoleChanged)
    Q_PROPERTY(bool inDeveloperMode MEMBER m_inDeveloperMode NOTIFY inDeveloperModeChanged)
    // The console's network address as the top bar shows it.
    Q_PROPERTY(QString ipAddress MEMBER m_ipAddress NOTIFY ipAddressChanged)

public:
    using QObject::QObject;

signals:
    void isConsoleChanged();
    void inDeveloperModeChanged();
    void ipAddressChanged();

private:
    bool m_isConsole = false;
    bool m_inDeveloperMode = false;
    QString m_ipAddress;
};
