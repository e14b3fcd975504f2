#pragma once

#include "ui/presets/Preset.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>

namespace Kestrune::Core {
class IPresetManager;
}

namespace UserInterface {
class Channel;
}

namespace Kestrune::UI {

class FileOperationMonitor;

// The preset operations of the scene, handed to the core preset manager. Operations
// without a preset, or with a channel that offers no copy source, do nothing.
class PresetManager : public QObject
{
    Q_OBJECT

public:
    PresetManager(std::shared_ptr<Kestrune::Core::IPresetManager> presetManager, QObject* parent = nullptr);
    ~PresetManager() override;

    // Entries that are no presets, or presets already removed, are left out.
    Q_INVOKABLE void savePresets(Kestrune::UI::FileOperationMonitor* monitor, const QVariantList& presets,
                                 const QString& to_file);
    Q_INVOKABLE void loadPresets(Kestrune::UI::FileOperationMonitor* monitor, const QString& from_file);
    Q_INVOKABLE void create(const QString& name, const QString& group_name, const QString& notes,
                            UserInterface::Channel* from_channel,
                            Kestrune::UI::Preset::PresetCreationScope creation_scope);
    Q_INVOKABLE void remove(Kestrune::UI::Preset* preset);
    Q_INVOKABLE void update(Kestrune::UI::Preset* preset, UserInterface::Channel* from_channel,
                            Kestrune::UI::Preset::PresetCreationScope creation_scope);
    Q_INVOKABLE void renamePreset(Kestrune::UI::Preset* preset, const QString& new_name);
    Q_INVOKABLE void renamePresetGroup(const QString& old_name, const QString& new_name);

protected:
    // Brings a written preset file onto the storage medium.
    virtual void syncStorage();

private:
    std::shared_ptr<Kestrune::Core::IPresetManager> m_presetManager;
};

} // namespace Kestrune::UI
