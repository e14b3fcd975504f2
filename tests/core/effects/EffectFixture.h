#pragma once

#include "core/effects/Effect.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/RecordingAudioReceiver.h"
#include "tests/support/RecordingAudioSource.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>

#include <memory>

// The audio calls of a slot's receiver and source in one list, so that their order shows.
class OrderedAudioReceiver : public RecordingAudioReceiver
{
public:
    OrderedAudioReceiver(QStringList& log, QObject* parent)
        : RecordingAudioReceiver(parent)
        , m_log(log)
    {
    }
    void setEnabled(bool enabled) override { m_log << QStringLiteral("receiver %1").arg(enabled ? "on" : "off"); }

private:
    QStringList& m_log;
};

class OrderedAudioSource : public RecordingAudioSource
{
public:
    explicit OrderedAudioSource(QStringList& log)
        : m_log(log)
    {
    }
    void setEnabled(bool enabled) override { m_log << QStringLiteral("source %1").arg(enabled ? "on" : "off"); }

private:
    QStringList& m_log;
};

// Slots on a console state whose limit monitor the test chooses; each slot's audio calls
// go to `audio`. Slots are children of `owner`.
class EffectFixture : public ::testing::Test
{
protected:
    KestruneCore::Effect* makeEffect(quint16 number = 0)
    {
        auto* receiver = new OrderedAudioReceiver(audio, &owner);
        return new KestruneCore::Effect(number, std::make_unique<OrderedAudioSource>(audio), receiver, &state, &owner);
    }

    QStringList audio;
    FakeConsoleState state;
    QObject owner;
};
