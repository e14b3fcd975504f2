/*
 * Turns the callbacks into lines of text in one shared list, so a test can check the order of
 * states, progress and counts against each other. State changes also go into a second list as enum
 * values, for comparison without text.
 */
#pragma once

#include "worksurface/connection/ISectionStateListener.h"

#include <QList>
#include <QStringList>

// Records "state <section> <state number>", "progress <section> <percent>" and
// "sent <count>", in order.
class RecordingSectionStateListener : public Kestrune::Worksurface::ISectionStateListener
{
public:
    void connectionStateChanged(quint8 section, Kestrune::Worksurface::ConnectionState state) override
    {
        // The number is the enumerator's value, so renumbering ConnectionState changes this text.
        calls << QStringLiteral("state %1 %2").arg(section).arg(static_cast<int>(state));
        states << state;
    }
    void updateStateChanged(quint8 section, quint8 percent) override
    {
        calls << QStringLiteral("progress %1 %2").arg(section).arg(percent);
    }
    void numberOfMessagesSent(quint64 count) override { calls << QStringLiteral("sent %1").arg(count); }

    QStringList calls;
    QList<Kestrune::Worksurface::ConnectionState> states;
};
