/*
 * Reads and writes the automixer mode and weight directly on the core channel's properties.
 * Nothing is cached, so the getters return what the core holds at that moment, and the setters
 * emit no signal themselves. The channel pointer is used unchecked, so it must be valid whenever
 * these calls run.
 */
#include "ui/strip/ChannelAutoMixer.h"

#include "core/console/IInputChannel.h"

namespace Kestrune::UI {

namespace {

using Kestrune::Common::ValueChangeReason;

constexpr bool NotForced = false;

} // namespace

ChannelAutoMixer::ChannelAutoMixer(KestruneCore::IInputChannel* channel, UserInterface::IMeter* shareMeter,
                                   QObject* parent)
    : QObject(parent)
    , m_channel(channel)
    , m_shareMeter(shareMeter)
{
}

bool ChannelAutoMixer::active() const
{
    return m_channel->automixerActive();
}

ChannelAutoMixer::AutomixerMode ChannelAutoMixer::automixerMode() const
{
    // The cast goes by number, so both enums must keep matching values.
    return static_cast<AutomixerMode>(m_channel->automixModeProperty.value());
}

void ChannelAutoMixer::setAutomixerMode(AutomixerMode mode)
{
    m_channel->automixModeProperty.setValue(static_cast<Kestrune::Core::AutomixerMode>(mode), NotForced,
                                            ValueChangeReason::Direct);
}

float ChannelAutoMixer::automixerWeight() const
{
    return m_channel->automixWeightProperty.value();
}

void ChannelAutoMixer::setAutomixerWeight(float weight)
{
    m_channel->automixWeightProperty.setValue(weight, NotForced, ValueChangeReason::Direct);
}

UserInterface::IMeter* ChannelAutoMixer::shareMeter() const
{
    return m_shareMeter;
}

void ChannelAutoMixer::resetWeight()
{
    // Takes the same route as setAutomixerWeight(0.0f).
    m_channel->automixWeightProperty.setValue(0.0f, NotForced, ValueChangeReason::Direct);
}

void ChannelAutoMixer::onFaderTouched(bool)
{
}

} // namespace Kestrune::UI
