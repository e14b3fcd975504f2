#pragma once

#include "core/session/IPreset.h"
#include "core/session/IPresetListChangeListener.h"

#include <QStringList>

#include <algorithm>

#include <vector>

// Notes each change of the preset list ("cleared", "added <name>", "removed <name>") and
// keeps the presets it was last told of, in the order they were added.
class RecordingPresetListChangeListener : public Kestrune::Core::IPresetListChangeListener
{
public:
    void listCleared() override
    {
        events << QStringLiteral("cleared");
        presets.clear();
    }
    void presetAdded(Kestrune::Core::IPreset* preset) override
    {
        events << QStringLiteral("added %1").arg(preset->name());
        pointers.push_back(preset);
        presets.push_back(preset);
    }
    void presetRemoved(Kestrune::Core::IPreset* preset) override
    {
        events << QStringLiteral("removed %1").arg(preset->name());
        pointers.push_back(preset);
        presets.erase(std::remove(presets.begin(), presets.end(), preset), presets.end());
    }

    QStringList events;
    // Every pointer handed over, in order, to tell one preset from another.
    std::vector<Kestrune::Core::IPreset*> pointers;
    // The list as the listener sees it now.
    std::vector<Kestrune::Core::IPreset*> presets;
};
