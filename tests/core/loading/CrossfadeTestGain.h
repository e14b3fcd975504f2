/*
 * Gives the crossfade tests a gain Property with an owner whose writes can be watched and blocked.
 * A write to gainProperty goes through the owner's setters, which clamp it and report the change
 * that was really applied, and an observer added in the constructor appends each notification to
 * the public notes. Tests clear notes before a step and set locked to make the owner refuse.
 */
#pragma once

#include "common/ChannelGainLimits.h"
#include "common/Property.h"
#include "common/ValueChangeReason.h"

#include <QObject>

#include <algorithm>
#include <tuple>
#include <vector>

// The owner of a fader gain as a channel keeps it: clamped to -150 .. +10 dB, refusing
// every write while `locked`. Every notification is kept as (value, delta, reason).
class CrossfadeTestGain : public QObject
{
    Q_OBJECT

public:
    // The observer is added in the body because it needs the address of notes, which is declared
    // after gainProperty.
    explicit CrossfadeTestGain(float initial)
        : gainProperty(this, &CrossfadeTestGain::gainChanged, &CrossfadeTestGain::setGain,
                       &CrossfadeTestGain::setGainByDelta, &CrossfadeTestGain::gain)
        , m_gain(initial)
    {
        gainProperty.addObserver(std::make_unique<Note>(&notes));
    }

    // Returns the applied change, not the requested one: from 5 dB a request for 20 stops at 10
    // and returns 5. While locked it returns 0.
    float setGain(const float& gain)
    {
        if (locked)
            return 0.0f;
        const float clamped = std::max(-150.0f, std::min(10.0f, gain));
        const float change = clamped - m_gain;
        m_gain = clamped;
        return change;
    }
    float setGainByDelta(const float& delta) { return setGain(m_gain + delta); }
    float gain() const { return m_gain; }

    using Entry = std::tuple<float, float, Kestrune::Common::ValueChangeReason>;

    Kestrune::Common::Property<float, KestruneCore::ChannelGainLimits, true> gainProperty;
    std::vector<Entry> notes;
    bool locked = false;

signals:
    void gainChanged(float gain, float delta);

private:
    class Note final : public Kestrune::Common::IValueChangeObserver<float>
    {
    public:
        explicit Note(std::vector<Entry>* notes)
            : m_notes(notes)
        {
        }
        void valueChanged(const float& value, Kestrune::Common::ValueChangeReason reason) override
        {
            // This form carries no delta, so 0 is noted in its place.
            m_notes->emplace_back(value, 0.0f, reason);
        }
        void valueChanged(const float& value, const float& delta, Kestrune::Common::ValueChangeReason reason) override
        {
            m_notes->emplace_back(value, delta, reason);
        }

    private:
        std::vector<Entry>* m_notes;
    };

    float m_gain;
};
