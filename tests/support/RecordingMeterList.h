#pragma once

#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/EngineMessage.h"
#include "engine/protocol/IMeterList.h"

#include <QByteArray>
#include <QList>
#include <QThread>

// A meter list that records every subscription change in order: by key console message
// or by meter id, with the engine header of the metered point, and the thread it ran in.
class RecordingMeterList : public EMS::IMeterList
{
    Q_OBJECT

public:
    struct Change
    {
        bool added;
        bool byMessage;
        EMS::ConsoleMessage key; // when by message
        unsigned int meterId;    // when by id
        quint64 header;          // when added
        QThread* thread;
    };

    QList<Change> changes;
    int starts = 0;
    int stops = 0;

    void addMeter(EMS::ConsoleMessage* message, EMS::EngineMessage::EngineHeader header) override
    {
        changes << Change{ true, true, *message, 0, header, QThread::currentThread() };
    }
    void removeMeter(EMS::ConsoleMessage* message) override
    {
        changes << Change{ false, true, *message, 0, 0, QThread::currentThread() };
    }
    void addMeter(unsigned int meterId, EMS::EngineMessage::EngineHeader header) override
    {
        changes << Change{ true, false, EMS::ConsoleMessage(), meterId, header, QThread::currentThread() };
    }
    void removeMeter(unsigned int meterId) override
    {
        changes << Change{ false, false, EMS::ConsoleMessage(), meterId, 0, QThread::currentThread() };
    }
    void start() override { ++starts; }
    void stop() override { ++stops; }
    void receiveMeterData(const QByteArray&) override {}
    void receiveMeterCount(unsigned long) override {}

    QList<Change> added() const { return filtered(true); }
    QList<Change> removed() const { return filtered(false); }

    // The subscriptions that stand after every change so far, by key message, in the
    // order they were made.
    QList<Change> current() const
    {
        QList<Change> standing;
        for (const Change& change : changes) {
            if (!change.byMessage)
                continue;
            for (int i = 0; i < standing.size(); ++i) {
                if (sameKey(standing.at(i).key, change.key)) {
                    standing.removeAt(i);
                    break;
                }
            }
            if (change.added)
                standing << change;
        }
        return standing;
    }

    static bool sameKey(const EMS::ConsoleMessage& a, const EMS::ConsoleMessage& b)
    {
        return a.messageType() == b.messageType() && a.channel() == b.channel() && a.module() == b.module()
               && a.band() == b.band() && a.parameter() == b.parameter();
    }

private:
    QList<Change> filtered(bool added) const
    {
        QList<Change> found;
        for (const Change& change : changes) {
            if (change.added == added)
                found << change;
        }
        return found;
    }
};
