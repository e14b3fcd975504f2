/*
 * Passes the enhancer's parameters between the scene and the core effect without keeping a copy.
 * Getters read the core object and setters write to it; a setter emits nothing itself, as change
 * signals come from the core through the connections made in the constructor. The three drives are
 * rescaled in both directions, while the frequencies, the high boost and the listen switches pass
 * unchanged.
 */
#include "ui/strip/EnhancerFx.h"

#include "common/BatchedConnection.h"
#include "core/effects/IEnhancerFx.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

// Joins the core's change signals to the signals of the same names here, so a change made
// elsewhere in the core reaches the scene as well. The effect must not be null and has to outlive
// this object, as no method checks the pointer.
EnhancerFx::EnhancerFx(KestruneCore::IEnhancerFx* fx, QObject* parent)
    : AbstractFx(parent)
    , m_fx(fx)
{
    using Core = KestruneCore::IEnhancerFx;
    BatchedConnection::connect(m_fx, &Core::lowFrequencyChanged, this, &EnhancerFx::lowFrequencyChanged);
    BatchedConnection::connect(m_fx, &Core::lowDriveChanged, this, &EnhancerFx::lowDriveChanged);
    BatchedConnection::connect(m_fx, &Core::lowListenEnabledChanged, this, &EnhancerFx::lowListenEnabledChanged);
    BatchedConnection::connect(m_fx, &Core::midFrequencyChanged, this, &EnhancerFx::midFrequencyChanged);
    BatchedConnection::connect(m_fx, &Core::midDriveChanged, this, &EnhancerFx::midDriveChanged);
    BatchedConnection::connect(m_fx, &Core::midListenEnabledChanged, this, &EnhancerFx::midListenEnabledChanged);
    BatchedConnection::connect(m_fx, &Core::highBoostChanged, this, &EnhancerFx::highBoostChanged);
    BatchedConnection::connect(m_fx, &Core::highDriveChanged, this, &EnhancerFx::highDriveChanged);
    BatchedConnection::connect(m_fx, &Core::highListenEnabledChanged, this, &EnhancerFx::highListenEnabledChanged);
    BatchedConnection::connect(m_fx, &Core::crossFrequencyChanged, this, &EnhancerFx::crossFrequencyChanged);
}

float EnhancerFx::lowFrequency() const
{
    return m_fx->lowFrequency();
}

void EnhancerFx::setLowFrequency(float frequency)
{
    m_fx->setLowFrequency(frequency);
}

float EnhancerFx::lowDrive() const
{
    // With a scale of 10, a core drive of 5 shows as 0.5.
    return m_fx->lowDrive() / LowDriveScale;
}

void EnhancerFx::setLowDrive(float drive)
{
    // The inverse of lowDrive: 0.5 from the scene is written as 5. The range is not checked at
    // this point.
    m_fx->setLowDrive(drive * LowDriveScale);
}

bool EnhancerFx::lowListenEnabled() const
{
    return m_fx->lowListenEnabled();
}

void EnhancerFx::enableLowListen(bool enabled)
{
    m_fx->enableLowListen(enabled);
}

float EnhancerFx::midFrequency() const
{
    return m_fx->midFrequency();
}

void EnhancerFx::setMidFrequency(float frequency)
{
    m_fx->setMidFrequency(frequency);
}

float EnhancerFx::midDrive() const
{
    // With a scale of 40, a core drive of 10 shows as 0.25.
    return m_fx->midDrive() / MidDriveScale;
}

void EnhancerFx::setMidDrive(float drive)
{
    m_fx->setMidDrive(drive * MidDriveScale);
}

bool EnhancerFx::midListenEnabled() const
{
    return m_fx->midListenEnabled();
}

void EnhancerFx::enableMidListen(bool enabled)
{
    m_fx->enableMidListen(enabled);
}

float EnhancerFx::highBoost() const
{
    return m_fx->highBoost();
}

void EnhancerFx::setHighBoost(float boost)
{
    m_fx->setHighBoost(boost);
}

float EnhancerFx::highDrive() const
{
    return m_fx->highDrive() / HighDriveScale;
}

void EnhancerFx::setHighDrive(float drive)
{
    // With a scale of 2, a scene drive of 0.5 is written as 1.
    m_fx->setHighDrive(drive * HighDriveScale);
}

bool EnhancerFx::highListenEnabled() const
{
    return m_fx->highListenEnabled();
}

void EnhancerFx::enableHighListen(bool enabled)
{
    m_fx->enableHighListen(enabled);
}

float EnhancerFx::crossFrequency() const
{
    return m_fx->crossFrequency();
}

void EnhancerFx::setCrossFrequency(float frequency)
{
    m_fx->setCrossFrequency(frequency);
}

void EnhancerFx::reset()
{
    // The values to return to are the core's choice; the scene hears of them through the connected
    // signals.
    m_fx->reset();
}

} // namespace UserInterface
