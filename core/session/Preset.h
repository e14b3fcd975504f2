/*
 * Pairs a preset's description, kept in fields, with the means to fetch its settings later.
 * PresetManager builds one for each stored row, owns it and hands it to its listener; the id leads
 * channelPreset() back to the row in the repository.
 */
#pragma once

#include "core/session/IPreset.h"

#include <QObject>

#include <memory>

namespace Kestrune::Core {

class IControlGroupChannelMemberResolver;
class IPresetRepository;
class ISocketRegistry;

// A stored preset as the preset manager holds it; its settings stay in the session file
// and are read when the preset is pasted or exported.
class Preset : public QObject, public IPreset
{
    Q_OBJECT
    Q_INTERFACES(Kestrune::Core::IPreset)

public:
    Preset(quint64 id, quint16 order, PresetType type, quint16 subType, PresetCreationScope creationScope,
           const QString& name, const QString& group, const QString& notes,
           std::shared_ptr<IPresetRepository> repository, IControlGroupChannelMemberResolver* memberResolver,
           std::shared_ptr<ISocketRegistry> socketRegistry);
    ~Preset() override;

    // Not part of IPreset: PresetManager::getPresetId() reaches it by a cast to Preset.
    quint64 id() const;

    PresetType type() const override;
    PresetCreationScope creationScope() const override;
    quint16 subType() const override;
    QString name() const override;
    QString group() const override;
    QString notes() const override;
    quint16 order() const override;
    void update(const QString& name, const QString& group, const QString& notes,
                PresetCreationScope creationScope) override;
    std::unique_ptr<ICopyableChannel> channelPreset() const override;

private:
    const quint64 m_id;
    const quint16 m_order;
    const PresetType m_type;
    // A channel of type 2 with bus mode 1 gives (1 << 8) | 2 = 258.
    const quint16 m_subType;
    PresetCreationScope m_creationScope;
    QString m_name;
    QString m_group;
    QString m_notes;
    std::shared_ptr<IPresetRepository> m_repository;
    // Not owned; it has to outlive the calls to channelPreset(), which passes it on for control
    // groups.
    IControlGroupChannelMemberResolver* m_memberResolver;
    std::shared_ptr<ISocketRegistry> m_socketRegistry;
};

} // namespace Kestrune::Core
