#pragma once

#include <QObject>

// The root context object "consoleStatus" of the scene tests: a desktop out of developer mode
// by default.
class FakeConsoleStatus : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isConsole MEMBER m_isConsole NOTIFY isConsoleChanged)
    Q_PROPERTY(bool inDeveloperMode MEMBER m_inDeveloperMode NOTIFY inDeveloperModeChanged)

public:
    using QObject::QObject;

signals:
    void isConsoleChanged();
    void inDeveloperModeChanged();

private:
    bool m_isConsole = false;
    bool m_inDeveloperMode = false;
};
