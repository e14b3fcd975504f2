/*
 * Holds four plain values that a test writes and that code reading a pass band gets back through
 * the overridden getters. A setter stores its value first and emits afterwards, so a slot that
 * calls the getter from the signal already sees the new value.
 */
#pragma once

#include "ui/strip/Passband.h"

// A pass-band facade without a core block: filter states and frequencies as the test sets
// them, each change announced like the real pass band.
class FakePassband : public UserInterface::Passband
{
    Q_OBJECT

public:
    FakePassband(float highPassFrequency, float lowPassFrequency, QObject* parent = nullptr)
        : UserInterface::Passband(nullptr, parent)
        , m_highPassFrequency(highPassFrequency)
        , m_lowPassFrequency(lowPassFrequency)
    {
    }

    bool highPassFilterEnabled() const override { return m_highPassEnabled; }
    bool lowPassFilterEnabled() const override { return m_lowPassEnabled; }
    float highPassFilterFrequency() const override { return m_highPassFrequency; }
    float lowPassFilterFrequency() const override { return m_lowPassFrequency; }

    // Emits even when the state stays the same: setting true on a fresh object still sends one
    // signal.
    void setHighPassFilterEnabled(bool enabled)
    {
        m_highPassEnabled = enabled;
        emit highPassEnabledChanged();
    }
    void setLowPassFilterEnabled(bool enabled)
    {
        m_lowPassEnabled = enabled;
        emit lowPassEnabledChanged();
    }
    void setHighPassFilterFrequency(float frequency)
    {
        m_highPassFrequency = frequency;
        emit highPassFrequencyChanged();
    }
    void setLowPassFilterFrequency(float frequency)
    {
        m_lowPassFrequency = frequency;
        emit lowPassFrequencyChanged();
    }

private:
    // Both filters start enabled, while the frequencies have no default and come from the
    // constructor.
    bool m_highPassEnabled = true;
    bool m_lowPassEnabled = true;
    float m_highPassFrequency;
    float m_lowPassFrequency;
};
