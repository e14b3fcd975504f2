#pragma once

#include "core/session/PresetCreationScope.h"

#include <QString>

#include <vector>

namespace Kestrune::Core {

class ICopyableChannel;
class IFileProgressNotifier;
class IPreset;

// The presets of the open session: made from channels, edited, removed, and carried to
// and from preset files. Called on the GUI thread.
class IPresetManager
{
public:
    virtual ~IPresetManager() = default;

    // Replaces the held presets with those of the session being loaded.
    virtual void onLoadSession() = 0;
    // Writes the presets into the file; false when it cannot be created.
    virtual bool savePresets(IFileProgressNotifier* notifier, const QString& fileUrl,
                             const std::vector<IPreset*>& presets) = 0;
    // Adds every preset of the file as a new one; false when the file cannot be opened or
    // holds no preset list.
    virtual bool loadPresets(IFileProgressNotifier* notifier, const QString& fileUrl) = 0;
    virtual void create(const QString& name, const QString& group, const QString& notes,
                        PresetCreationScope creationScope, const ICopyableChannel& channel) = 0;
    virtual void remove(IPreset* preset) = 0;
    // Replaces the preset's settings with the channel's: a new preset at the end of the list.
    virtual void update(IPreset* preset, PresetCreationScope creationScope, const ICopyableChannel& channel) = 0;
    virtual void update(IPreset* preset, const QString& name) = 0;
    virtual void renameGroup(const QString& oldGroup, const QString& newGroup) = 0;
};

} // namespace Kestrune::Core
