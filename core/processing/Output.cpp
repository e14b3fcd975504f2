/*
 * Holds a channel's output stage: its identity, its audio source, its meter and the trim and
 * position values it has from its base. The identity is fixed at construction, while trim is
 * written and read through a property, so each change carries a reason. Stereo width is passed
 * straight on to the audio source.
 */
#include "core/processing/Output.h"

#include "common/ClampToRange.h"
#include "core/io/IAudioSource.h"
#include "core/processing/BlockLoadScope.h"

namespace KestruneCore {

Output::Output(IConsoleState* consoleState, const Common::OscAddress& address, quint16 engineChannelId,
               quint16 channelNumber, ChannelType channelType, std::unique_ptr<Kestrune::Core::IAudioSource>&& source,
               const std::shared_ptr<IStereoMeter>& meter, QObject* parent)
    : IOutput(consoleState, blockLoadScope(channelType), parent)
    , m_address(address)
    , m_engineChannelId(engineChannelId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
    , m_audioSource(std::move(source))
    , m_meter(meter)
    , m_minimumTrim(channelType == ChannelType::Solo ? SoloMinimumTrim : MinimumTrim)
{
}

Output::~Output() = default;

quint16 Output::engineChannelId() const
{
    return m_engineChannelId;
}

quint16 Output::channelNumber() const
{
    return m_channelNumber;
}

ChannelType Output::channelType() const
{
    return m_channelType;
}

// The output keeps no width of its own: its sockets carry it.
void Output::setStereoMode(Kestrune::Core::ChannelMode mode)
{
    // An output built without a source ignores the call.
    if (m_audioSource)
        m_audioSource->setStereoMode(mode);
}

float Output::trim() const
{
    return trimProperty.value();
}

void Output::setTrim(float trim)
{
    trimProperty.setValue(trim, forceUpdate(), Kestrune::Common::ValueChangeReason::Direct);
}

Kestrune::Core::IAudioSource* Output::audioSource() const
{
    // Borrowed pointer: the output keeps ownership, and it may be null.
    return m_audioSource.get();
}

std::weak_ptr<IStereoMeter> Output::meter() const
{
    // Handed out weakly, so a caller must lock it and expect null once the last owner is gone.
    return m_meter;
}

float Output::clampTrimToValidRange(float trim) const
{
    // A trim of -100 stays as it is on a solo output but becomes -20 on the others; 30 becomes 20
    // on both.
    return Kestrune::Common::clampToRange(trim, m_minimumTrim, MaximumTrim);
}

Common::OscAddress Output::address() const
{
    return m_address;
}

void Output::setDefaults()
{
    IOutput::setDefaults();
    // Zero lies inside both trim ranges, so one default serves solo and other outputs alike.
    trimProperty.setValue(0.0f, false, Kestrune::Common::ValueChangeReason::Defaults);
    outputPositionProperty.setValue(ChannelBusSendPosition::PostFade, false,
                                    Kestrune::Common::ValueChangeReason::Defaults);
}

} // namespace KestruneCore
