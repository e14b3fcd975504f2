#include "ui/strip/Channel.h"

#include "core/console/ChannelCopyScope.h"
#include "core/console/IChannel.h"
#include "ui/copy/ChannelCopyMonitor.h"
#include "ui/copy/ChannelCopyScopeModel.h"
#include "ui/presets/Preset.h"

namespace UserInterface {

Channel::Channel(KestruneCore::IChannel* core, QObject* parent)
    : QObject(parent)
    , m_core(core)
{
}

KestruneCore::IChannel* Channel::target() const
{
    return m_core;
}

Kestrune::Core::ICopyableChannel* Channel::asCopyable() const
{
    return m_core;
}

QString Channel::name() const
{
    return m_core ? m_core->name() : QString();
}

void Channel::copy(Channel* from, Kestrune::UI::ChannelCopyScopeModel* scope, Kestrune::UI::ChannelCopyMonitor* monitor)
{
    const Kestrune::Core::ICopyableChannel* source = from ? from->asCopyable() : nullptr;
    if (!source || !scope || !m_core)
        return;
    m_core->copy(*source, scope->asCoreScope(source->scope()), monitor);
}

void Channel::load(Kestrune::UI::Preset* preset, Kestrune::UI::ChannelCopyScopeModel* scope,
                   Kestrune::UI::ChannelCopyMonitor* monitor)
{
    if (!preset || !scope || !m_core)
        return;
    // Made for this load only.
    const std::unique_ptr<Kestrune::Core::ICopyableChannel> source = preset->asChannelCopyable();
    if (!source)
        return;
    m_core->copy(*source, scope->asCoreScope(source->scope()), monitor);
}

} // namespace UserInterface
