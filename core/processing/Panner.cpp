/*
 * Keeps the pan values of one panner: balance, LCR blend and LRM send gain. Reads and writes go
 * through properties of the base, and each write here names its reason, a copy or a return to
 * defaults. The identity values are set at construction and don't take part in copying.
 */
#include "core/processing/Panner.h"

#include "core/console/PanCopyScope.h"
#include "core/processing/BlockLoadScope.h"

namespace Kestrune::Core {

using Kestrune::Common::ValueChangeReason;

Panner::Panner(KestruneCore::IConsoleState* consoleState, quint16 parentId, quint16 engineChannelId,
               quint16 channelNumber, KestruneCore::ChannelType channelType, PanType panType, QObject* parent)
    : IPanner(consoleState, KestruneCore::blockLoadScope(channelType), parent)
    , m_parentId(parentId)
    , m_engineChannelId(engineChannelId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
    , m_panType(panType)
{
}

quint16 Panner::parentId() const
{
    return m_parentId;
}

quint16 Panner::engineChannelId() const
{
    return m_engineChannelId;
}

quint16 Panner::channelNumber() const
{
    return m_channelNumber;
}

KestruneCore::ChannelType Panner::channelType() const
{
    return m_channelType;
}

PanType Panner::panType() const
{
    return m_panType;
}

void Panner::copy(const ICopyablePanner& source, const PanCopyScope& scope)
{
    // The cast makes both sides pointers to the same base, so a panner copied onto itself is
    // recognised; a scope that tests false also ends the copy here.
    if (&source == static_cast<const ICopyablePanner*>(this) || !scope)
        return;
    // Each part is copied on its own: with only pan() set, balance changes and both LCR values
    // stay.
    if (scope.pan())
        balanceProperty.setValue(source.balance(), false, ValueChangeReason::Copy);
    if (scope.lcr()) {
        lcrBlendProperty.setValue(source.lcrBlend(), false, ValueChangeReason::Copy);
        lrmSendGainProperty.setValue(source.lrmSendGain(), false, ValueChangeReason::Copy);
    }
}

float Panner::balance() const
{
    return balanceProperty.value();
}

float Panner::lcrBlend() const
{
    return lcrBlendProperty.value();
}

float Panner::lrmSendGain() const
{
    return lrmSendGainProperty.value();
}

void Panner::setDefaults()
{
    // The base resets first, then the three values held here get their defaults from Limits::Pan.
    IPanner::setDefaults();
    balanceProperty.setValue(Limits::Pan::Balance::Default, false, ValueChangeReason::Defaults);
    lcrBlendProperty.setValue(Limits::Pan::LcrBlend::Default, false, ValueChangeReason::Defaults);
    lrmSendGainProperty.setValue(Limits::Pan::LrmSendGain::Default, false, ValueChangeReason::Defaults);
}

} // namespace Kestrune::Core
