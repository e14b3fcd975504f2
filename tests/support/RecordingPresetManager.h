/*
 * Logs preset operations as text for tests and performs none of them: no file is touched and no
 * preset is changed. Each call appends one line to calls, in call order; save and load also keep
 * the notifier they were given, and save keeps a copy of the preset pointers, so a test can check
 * what was handed over.
 */
#pragma once

#include "core/console/ICopyableChannel.h"
#include "core/session/IPreset.h"
#include "core/session/IPresetManager.h"

#include <QStringList>

#include <vector>

// Notes every call of the preset operations ("savePresets <file> <n>", "loadPresets <file>",
// "create <name> <group> <notes> <scope> <channel name>", "remove <name>",
// "update <name> <scope> <channel name>", "rename <name> <new name>",
// "renameGroup <old> <new>"), with the notifier and presets it was last handed.
// savePresets answers saveResult.
class RecordingPresetManager : public Kestrune::Core::IPresetManager
{
public:
    void onLoadSession() override { calls << QStringLiteral("onLoadSession"); }
    bool savePresets(Kestrune::Core::IFileProgressNotifier* notifier, const QString& fileUrl,
                     const std::vector<Kestrune::Core::IPreset*>& presets) override
    {
        // The line holds the number of presets, not their names: two presets saved to a.bin give
        // "savePresets a.bin 2". The pointers themselves are kept in saved, without taking
        // ownership.
        calls << QStringLiteral("savePresets %1 %2").arg(fileUrl).arg(presets.size());
        // this-> is needed because the parameter hides the member of the same name.
        this->notifier = notifier;
        saved = presets;
        return saveResult;
    }
    bool loadPresets(Kestrune::Core::IFileProgressNotifier* notifier, const QString& fileUrl) override
    {
        calls << QStringLiteral("loadPresets %1").arg(fileUrl);
        this->notifier = notifier;
        return true;
    }
    void create(const QString& name, const QString& group, const QString& notes,
                Kestrune::Core::PresetCreationScope creationScope,
                const Kestrune::Core::ICopyableChannel& channel) override
    {
        // The scope is logged as its integer value, the channel by its name.
        calls << QStringLiteral("create %1 %2 %3 %4 %5")
                     .arg(name, group, notes)
                     .arg(static_cast<int>(creationScope))
                     .arg(channel.name());
    }
    void remove(Kestrune::Core::IPreset* preset) override { calls << QStringLiteral("remove %1").arg(preset->name()); }
    void update(Kestrune::Core::IPreset* preset, Kestrune::Core::PresetCreationScope creationScope,
                const Kestrune::Core::ICopyableChannel& channel) override
    {
        calls << QStringLiteral("update %1 %2 %3")
                     .arg(preset->name())
                     .arg(static_cast<int>(creationScope))
                     .arg(channel.name());
    }
    void update(Kestrune::Core::IPreset* preset, const QString& name) override
    {
        // Logged as "rename" so that it can be told from the overload above, which takes a scope
        // and a channel.
        calls << QStringLiteral("rename %1 %2").arg(preset->name(), name);
    }
    void renameGroup(const QString& oldGroup, const QString& newGroup) override
    {
        calls << QStringLiteral("renameGroup %1 %2").arg(oldGroup, newGroup);
    }

    QStringList calls;
    bool saveResult = true;
    Kestrune::Core::IFileProgressNotifier* notifier = nullptr;
    std::vector<Kestrune::Core::IPreset*> saved;
};
