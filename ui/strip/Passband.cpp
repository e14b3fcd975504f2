/*
 * Gives the user interface access to a core pair of high-pass and low-pass filters, as single
 * frequencies or as a center and a bandwidth. Each call goes straight to the core; nothing is
 * cached, converted or limited on the way, and the setters emit no signal.
 */
#include "ui/strip/Passband.h"

#include "core/processing/IPassband.h"

namespace UserInterface {

// The core object is borrowed and must outlive this one, since each method uses it unchecked.
Passband::Passband(KestruneCore::IPassband* passband, QObject* parent)
    : QObject(parent)
    , m_passband(passband)
{
}

bool Passband::highPassFilterEnabled() const
{
    return m_passband->highPassFilterEnabled();
}

void Passband::setHighPassFilterEnabled(bool enabled)
{
    m_passband->setHighPassFilterEnabledStateTo(enabled);
}

bool Passband::lowPassFilterEnabled() const
{
    return m_passband->lowPassFilterEnabled();
}

void Passband::setLowPassFilterEnabled(bool enabled)
{
    m_passband->setLowPassFilterEnabledStateTo(enabled);
}

float Passband::highPassFilterFrequency() const
{
    return m_passband->highPassFilterFrequency();
}

void Passband::setHighPassFilterFrequency(float frequency)
{
    m_passband->setHighPassFilterFrequency(frequency);
}

float Passband::lowPassFilterFrequency() const
{
    return m_passband->lowPassFilterFrequency();
}

void Passband::setLowPassFilterFrequency(float frequency)
{
    m_passband->setLowPassFilterFrequency(frequency);
}

float Passband::centerFrequency() const
{
    return m_passband->centerFrequency();
}

void Passband::setCenterFrequency(float frequency)
{
    // A value outside the minimum and maximum center frequency is handed on as it is.
    m_passband->setCenterFrequency(frequency);
}

float Passband::minimumCenterFrequency() const
{
    return m_passband->minimumCenterFrequency();
}

float Passband::maximumCenterFrequency() const
{
    return m_passband->maximumCenterFrequency();
}

float Passband::bandwidthInOctaves() const
{
    return m_passband->bandwidthInOctaves();
}

void Passband::setBandwidthInOctaves(float octaves)
{
    // An octave is a doubling, so a width of 1 spans 1000 to 2000 Hz.
    m_passband->setBandwidthInOctaves(octaves);
}

bool Passband::safeEnabled() const
{
    return m_passband->safeEnabled();
}

void Passband::enableSafe(bool enabled)
{
    m_passband->enableSafe(enabled);
}

} // namespace UserInterface
