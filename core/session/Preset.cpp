/*
 * Holds a preset's description in memory and builds its channel on demand. The getters answer from
 * the fields, update() replaces the editable ones, and channelPreset() goes through the repository
 * to the stored JSON and on to the channel deserializers, keeping neither the bytes nor the
 * result.
 */
#include "core/session/Preset.h"

#include "core/console/ICopyableChannel.h"
#include "core/io/ISocketRegistry.h"
#include "core/session/BusChannelSerializer.h"
#include "core/session/ControlGroupSerializer.h"
#include "core/session/IPresetRepository.h"
#include "core/session/InputChannelSerializer.h"

#include <QJsonDocument>

namespace Kestrune::Core {

Preset::Preset(quint64 id, quint16 order, PresetType type, quint16 subType, PresetCreationScope creationScope,
               const QString& name, const QString& group, const QString& notes,
               std::shared_ptr<IPresetRepository> repository, IControlGroupChannelMemberResolver* memberResolver,
               std::shared_ptr<ISocketRegistry> socketRegistry)
    : m_id(id)
    , m_order(order)
    , m_type(type)
    , m_subType(subType)
    , m_creationScope(creationScope)
    , m_name(name)
    , m_group(group)
    , m_notes(notes)
    , m_repository(std::move(repository))
    , m_memberResolver(memberResolver)
    , m_socketRegistry(std::move(socketRegistry))
{
}

Preset::~Preset() = default;

quint64 Preset::id() const
{
    return m_id;
}

PresetType Preset::type() const
{
    return m_type;
}

PresetCreationScope Preset::creationScope() const
{
    return m_creationScope;
}

quint16 Preset::subType() const
{
    return m_subType;
}

QString Preset::name() const
{
    return m_name;
}

QString Preset::group() const
{
    return m_group;
}

QString Preset::notes() const
{
    return m_notes;
}

quint16 Preset::order() const
{
    return m_order;
}

void Preset::update(const QString& name, const QString& group, const QString& notes,
                    PresetCreationScope creationScope)
{
    // Only memory changes here: PresetManager::update() has the repository take the new
    // description first, and tells its listener of a removal before this call and of an addition
    // after it.
    m_name = name;
    m_group = group;
    m_notes = notes;
    m_creationScope = creationScope;
}

std::unique_ptr<ICopyableChannel> Preset::channelPreset() const
{
    if (m_type != PresetType::Channel || !m_repository)
        return nullptr;
    // Loaded again on each call. Bytes that are no JSON give a null document, which the
    // deserializers below are still handed.
    const QJsonDocument document = QJsonDocument::fromJson(m_repository->loadPresetData(m_id));
    // The kind of channel is found by trial: the first deserializer to return one wins, and
    // m_subType is not consulted.
    if (auto input = InputChannelSerializer::deserialize(document, m_socketRegistry))
        return input;
    if (auto bus = BusChannelSerializer::deserialize(document, m_socketRegistry))
        return bus;
    if (auto group = ControlGroupSerializer::deserialize(document, m_memberResolver))
        return group;
    return nullptr;
}

} // namespace Kestrune::Core
