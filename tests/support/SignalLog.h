#pragma once

#include <QObject>
#include <QStringList>

// Records the names of the signals an object emits, in the order it emits them, so a
// test can check an order across several signals (QSignalSpy keeps one signal each).
class SignalLog : public QObject
{
    Q_OBJECT

public:
    // Listens to every signal declared by sender's class and its bases below QObject.
    explicit SignalLog(QObject* sender);

    QStringList names;

private slots:
    void record();
};
