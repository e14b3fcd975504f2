#include "ui/strip/Channel.h"

#include "core/console/ChannelCopyScope.h"
#include "core/console/IChannel.h"
#include "ui/copy/ChannelCopyMonitor.h"
#include "ui/copy/ChannelCopyScopeModel.h"
#include "ui/presets/Preset.h"
#include "core/console/IChannel.h"
#include "database/session/IUiChannelData.h"

namespace UserInterface {

namespace {

constexpr int NoPlace = -1;

} // namespace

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

Channel::Channel(KestruneCore::IChannel* core, AudioReceiver* inputSockets, Input* input, Valvora* valvora,
                 Output* output, Insert* preInsert, Insert* postInsert, Insert* recordingInsert, Equaliser* equaliser,
                 MultiDynamics* multiDynamics, KeyedDynamics* keyedDynamics, ChannelBusSends* sends,
                 GroupMembersModel* members, ChannelScope* safes, ISocketProperitesScope* socketPropertiesScope,
                 Kestrune::UI::ChannelAutoMixer* automixer, QObject* parent)
    : QObject(parent)
    , m_core(core)
    , m_inputSockets(inputSockets)
    , m_input(input)
    , m_valvora(valvora)
    , m_output(output)
    , m_preInsert(preInsert)
    , m_postInsert(postInsert)
    , m_recordingInsert(recordingInsert)
    , m_equaliser(equaliser)
    , m_multiDynamics(multiDynamics)
    , m_keyedDynamics(keyedDynamics)
    , m_sends(sends)
    , m_members(members)
    , m_safes(safes)
    , m_socketPropertiesScope(socketPropertiesScope)
    , m_automixer(automixer)
{
}

KestruneTypes::StripType Channel::type() const
{
    if (!m_core)
        return KestruneTypes::StripTypeEmpty;
    switch (m_core->channelType()) {
    case KestruneCore::ChannelType::Input:
        return KestruneTypes::StripTypeInput;
    case KestruneCore::ChannelType::ControlGroup:
        return KestruneTypes::StripTypeControlGroup;
    case KestruneCore::ChannelType::Master:
        return KestruneTypes::StripTypeMaster;
    case KestruneCore::ChannelType::Matrix:
        return KestruneTypes::StripTypeMatrix;
    case KestruneCore::ChannelType::Solo:
        return KestruneTypes::StripTypeSolo;
    case KestruneCore::ChannelType::Bus:
        break;
    }
    // A plain strip cannot tell aux from group: that is the bus strip's answer.
    return KestruneTypes::StripTypeEmpty;
}

QString Channel::name() const
{
    return m_core ? m_core->name() : QString();
}

Channel::ChannelMode Channel::stereoMode() const
{
    return m_core ? static_cast<ChannelMode>(m_core->stereoMode()) : Mono;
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

quint16 Channel::channelNumber() const
{
    return m_core ? m_core->channelNumber() : 0;
}

KestruneCore::ChannelType Channel::coreChannelType() const
{
    return m_core ? m_core->channelType() : KestruneCore::ChannelType::Input;
}

AudioReceiver* Channel::inputSockets() const
{
    return m_inputSockets;
}

Input* Channel::input() const
{
    return m_input;
}

Valvora* Channel::valvora() const
{
    return m_valvora;
}

Output* Channel::output() const
{
    return m_output;
}

Insert* Channel::preProcessingInsert() const
{
    return m_preInsert;
}

Insert* Channel::postProcessingInsert() const
{
    return m_postInsert;
}

Insert* Channel::recordingInsert() const
{
    return m_recordingInsert;
}

Equaliser* Channel::equaliser() const
{
    return m_equaliser;
}

MultiDynamics* Channel::multiDynamics() const
{
    return m_multiDynamics;
}

KeyedDynamics* Channel::keyedDynamics() const
{
    return m_keyedDynamics;
}

ChannelBusSends* Channel::sends() const
{
    return m_sends;
}

GroupMembersModel* Channel::groupMembers() const
{
    return m_members;
}

ChannelScope* Channel::safes() const
{
    return m_safes;
}

ISocketProperitesScope* Channel::socketPropertiesScope() const
{
    return m_socketPropertiesScope;
}

Kestrune::UI::ChannelAutoMixer* Channel::channelAutomixer() const
{
    return m_automixer;
}

void Channel::setData(std::weak_ptr<KestruneDatabase::IUiChannelData>&& data)
{
    m_data = std::move(data);
}

int Channel::indexInBank() const
{
    const auto data = m_data.lock();
    return data ? data->indexInBank() : NoPlace;
}

void Channel::setIndexInBank(int index)
{
    const auto data = m_data.lock();
    if (!data)
        return;
    if (data->indexInBank() != index)
        data->setIndexInBank(index);
    emit indexInBankChanged();
}

int Channel::assignedBankNumber() const
{
    const auto data = m_data.lock();
    return data ? data->assignedBankNumber() : NoPlace;
}

void Channel::setAssignedBankNumber(int number)
{
    const auto data = m_data.lock();
    if (!data)
        return;
    if (data->assignedBankNumber() != number)
        data->setAssignedBankNumber(number);
    emit assignedBankNumberChanged();
}

int Channel::pinnedIndex() const
{
    const auto data = m_data.lock();
    return data ? data->pinnedIndex() : NoPlace;
}

void Channel::setPinnedIndex(int index)
{
    const auto data = m_data.lock();
    if (data && data->pinnedIndex() != index)
        data->setPinnedIndex(index);
}

} // namespace UserInterface
