#pragma once

#include <QObject>

// The root context object "viewStack" of the scene tests: counts the views closed.
class RecordingViewStack : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int pops READ pops NOTIFY popped)

public:
    using QObject::QObject;

    Q_INVOKABLE void pop()
    {
        ++m_pops;
        emit popped();
    }

    int pops() const { return m_pops; }

signals:
    void popped();

private:
    int m_pops = 0;
};
