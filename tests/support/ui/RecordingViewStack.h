#pragma once

#include <QObject>

// The root context object "viewStack" of the scene tests: counts the views closed.
class RecordingViewStack : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void pop() { ++m_pops; }

    int pops() const { return m_pops; }

private:
    int m_pops = 0;
};
