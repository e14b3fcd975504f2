#pragma once

#include "core/session/IPresetManager.h"
#include "core/session/PresetData.h"

#include <QByteArray>
#include <QJsonObject>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace Kestrune::Common {
class IActionTransactions;
} // namespace Kestrune::Common

namespace Kestrune::Core {

class IConsoleSettings;
class IControlGroupChannelMemberResolver;
class IPresetListChangeListener;
class IPresetRepository;
class ISocketRegistry;
class Preset;

// Holds the presets of the open session in the order they were added and keeps their
// number within the console's preset limit. Every change of the list goes to the listener.
class PresetManager : public IPresetManager
{
public:
    // What storing a new preset came to.
    static constexpr int PresetStored = 0;
    static constexpr int PresetLimitReached = 1;
    // The session file gave no row for it: nothing is held, and the limit is not the cause.
    static constexpr int PresetNotStored = 2;
    // The id of a pointer that is no preset of this manager's kind.
    static constexpr quint64 NoPresetId = ~quint64(0);

    PresetManager(IPresetListChangeListener* listener, std::shared_ptr<IPresetRepository> repository,
                  std::shared_ptr<IConsoleSettings> settings, IControlGroupChannelMemberResolver* memberResolver,
                  std::shared_ptr<ISocketRegistry> socketRegistry);
    ~PresetManager() override;

    // Where an import makes the presets of one file one transaction of the session file.
    void setActionTransactions(std::weak_ptr<Kestrune::Common::IActionTransactions> transactions);

    void onLoadSession() override;
    bool savePresets(IFileProgressNotifier* notifier, const QString& fileUrl,
                     const std::vector<IPreset*>& presets) override;
    bool loadPresets(IFileProgressNotifier* notifier, const QString& fileUrl) override;
    void create(const QString& name, const QString& group, const QString& notes, PresetCreationScope creationScope,
                const ICopyableChannel& channel) override;
    void remove(IPreset* preset) override;
    void update(IPreset* preset, PresetCreationScope creationScope, const ICopyableChannel& channel) override;
    void update(IPreset* preset, const QString& name) override;
    void renameGroup(const QString& oldGroup, const QString& newGroup) override;

    int create(PresetType type, quint16 subType, PresetCreationScope creationScope, const QString& name,
               const QString& group, const QString& notes, const QJsonObject& data);
    void update(IPreset* preset, const QString& name, const QString& group, PresetCreationScope creationScope);
    void addPreset(quint64 id, const PresetData& data);
    // The channel preset object of the channel; empty for a channel of no preset kind.
    static QJsonObject toJson(const ICopyableChannel& channel);
    // Low byte the channel type, high byte the bus mode of a bus channel.
    static quint16 extractChannelPresetSubType(const ICopyableChannel& channel);
    static quint64 getPresetId(const IPreset* preset);

private:
    // Stores the serialized channel; tells the user when the limit stopped it.
    void createFromChannel(const QString& name, const QString& group, const QString& notes,
                           PresetCreationScope creationScope, const ICopyableChannel& channel,
                           const QJsonObject& data);
    quint16 maxPresetCount() const;
    // Stores the settings as given, already as the session keeps them (compact JSON text).
    int store(PresetType type, quint16 subType, PresetCreationScope creationScope, const QString& name,
              const QString& group, const QString& notes, const QByteArray& data);
    // One element of an import that is shaped as a preset: refused with a warning when its
    // type is none or its settings cannot be read back once stored; a creation scope that is
    // none becomes the whole channel's.
    int importElement(const QJsonObject& preset, const QString& fileUrl);

    IPresetListChangeListener* m_listener;
    std::shared_ptr<IPresetRepository> m_repository;
    std::weak_ptr<Kestrune::Common::IActionTransactions> m_actionTransactions;
    std::shared_ptr<IConsoleSettings> m_settings;
    IControlGroupChannelMemberResolver* m_memberResolver;
    std::shared_ptr<ISocketRegistry> m_socketRegistry;
    std::vector<std::unique_ptr<Preset>> m_presets;
};

} // namespace Kestrune::Core
