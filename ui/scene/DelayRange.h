/*
 * Gives QML the limits of an input delay, 0 to 0.682 seconds, as two constant properties; the
 * singleton provider returns a new, parentless object on each call.
 */
#pragma once

#include <QObject>

class QJSEngine;
class QQmlEngine;

// Input delay in seconds.
class DelayRange : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float InputDelayMinTime READ InputDelayMinTime CONSTANT)
    Q_PROPERTY(float InputDelayMaxTime READ InputDelayMaxTime CONSTANT)

public:
    static QObject* delay_range_singleton_provider(QQmlEngine*, QJSEngine*) { return new DelayRange(); }

    float InputDelayMinTime() const { return 0.0f; }
    float InputDelayMaxTime() const { return 0.682f; }
};
