/*
 * Holds the enabled state, bias and drive of one Valvora block, together with its meter. Direct
 * edits, copies and resets all write through properties of the base, each with its own reason.
 * Switching on can be refused, so copying reads the state back afterwards and reports a mismatch.
 * The destructor gives up the tube resource.
 */
#include "core/processing/Valvora.h"

#include "core/console/ICopyLimitReporter.h"
#include "core/console/ValvoraCopyScope.h"
#include "core/processing/BlockLoadScope.h"

namespace KestruneCore {

using Kestrune::Common::ValueChangeReason;

Valvora::Valvora(IConsoleState* consoleState, quint16 engineChannelId, quint16 channelNumber, ChannelType channelType,
                 const std::shared_ptr<IStereoMeter>& meter, QObject* parent)
    : IValvora(consoleState, blockLoadScope(channelType), parent)
    , m_engineChannelId(engineChannelId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
    , m_meter(meter)
{
}

Valvora::~Valvora()
{
    // Called whatever the enabled state is, so a block destroyed while switched on needs no
    // separate switch-off first.
    releaseTubeResource();
}

quint16 Valvora::engineChannelId() const
{
    return m_engineChannelId;
}

quint16 Valvora::channelNumber() const
{
    return m_channelNumber;
}

ChannelType Valvora::channelType() const
{
    return m_channelType;
}

void Valvora::setEnabled(bool enabled)
{
    enabledProperty.setValue(enabled, forceUpdate(), ValueChangeReason::Direct);
}

void Valvora::setBias(int bias)
{
    biasProperty.setValue(bias, forceUpdate(), ValueChangeReason::Direct);
}

void Valvora::setDrive(float drive)
{
    driveProperty.setValue(drive, forceUpdate(), ValueChangeReason::Direct);
}

std::shared_ptr<IStereoMeter> Valvora::meter() const
{
    // Returns a shared owner, so a caller that keeps it can hold the meter beyond the life of this
    // block.
    return m_meter;
}

void Valvora::copy(const Kestrune::Core::ICopyableValvora& source, const Kestrune::Core::ValvoraCopyScope& scope,
                   Kestrune::Core::ICopyLimitReporter* reporter)
{
    // Both sides are compared as the same base type, which catches a block copied onto itself.
    if (&source == static_cast<const Kestrune::Core::ICopyableValvora*>(this))
        return;
    // If the source is on and this block stays off after the write, the reporter is told; without
    // a reporter the refusal passes silently.
    if (scope.enabled()) {
        enabledProperty.setValue(source.enabled(), false, ValueChangeReason::Copy);
        // Only a refused switch-on leaves the two apart.
        if (reporter && source.enabled() != enabled())
            reporter->informValvoraCanNotBeEnabled();
    }
    // Bias and drive are copied even when switching on was refused.
    if (scope.bias())
        biasProperty.setValue(source.bias(), false, ValueChangeReason::Copy);
    if (scope.drive())
        driveProperty.setValue(source.drive(), false, ValueChangeReason::Copy);
}

bool Valvora::enabled() const
{
    return enabledProperty.value();
}

int Valvora::bias() const
{
    return biasProperty.value();
}

float Valvora::drive() const
{
    return driveProperty.value();
}

void Valvora::setDefaults()
{
    // The base resets before the three values here are written, each with the reason Defaults
    // rather than Direct.
    IValvora::setDefaults();
    enabledProperty.setValue(DefaultEnabled, false, ValueChangeReason::Defaults);
    biasProperty.setValue(DefaultBias, false, ValueChangeReason::Defaults);
    driveProperty.setValue(DefaultDrive, false, ValueChangeReason::Defaults);
}

} // namespace KestruneCore
