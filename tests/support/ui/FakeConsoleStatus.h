#pragma once

#include <QObject>

// The root context object "consoleStatus" of the scene tests: a desktop by default.
class FakeConsoleStatus : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isConsole MEMBER m_isConsole NOTIFY isConsoleChanged)

public:
    using QObject::QObject;

signals:
    void isConsoleChanged();

private:
    bool m_isConsole = false;
};
