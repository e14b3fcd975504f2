/*
 * Carries preset commands from QML to the core preset manager, turning wrappers into core presets,
 * strips into copy sources and the scope into the core's enum. No preset list is kept or changed
 * here. A command that lacks the manager or an object it needs is dropped without a report to the
 * caller, except that savePresets merely leaves out the entries it cannot use.
 */
#include "ui/presets/PresetManager.h"

#include "core/console/ICopyableChannel.h"
#include "core/session/IPresetManager.h"
#include "ui/FileUtil.h"
#include "ui/presets/FileOperationMonitor.h"
#include "ui/strip/Channel.h"

#include <vector>

namespace Kestrune::UI {

namespace {

Kestrune::Core::PresetCreationScope coreScope(Preset::PresetCreationScope scope)
{
    // Relies on both enums numbering the scopes alike.
    return static_cast<Kestrune::Core::PresetCreationScope>(scope);
}

// Null for a removed preset, whose core object is gone.
Kestrune::Core::IPreset* coreOf(const Preset* preset)
{
    return preset ? preset->asCoreObject() : nullptr;
}

} // namespace

// Shares ownership, so the core manager lives at least as long as this object.
PresetManager::PresetManager(std::shared_ptr<Kestrune::Core::IPresetManager> presetManager, QObject* parent)
    : QObject(parent)
    , m_presetManager(std::move(presetManager))
{
}

PresetManager::~PresetManager() = default;

void PresetManager::savePresets(FileOperationMonitor* monitor, const QVariantList& presets, const QString& to_file)
{
    // Returns before the monitor hears anything, so its state stays that of the operation before.
    if (!m_presetManager)
        return;
    std::vector<Kestrune::Core::IPreset*> corePresets;
    for (const QVariant& entry : presets) {
        // Entries arrive from QML as variants. One that is no Preset, or whose core preset is
        // gone, yields null and is skipped, so the list handed on can be shorter than the one
        // passed in, or empty.
        if (Kestrune::Core::IPreset* preset = coreOf(qobject_cast<Preset*>(entry.value<QObject*>())))
            corePresets.push_back(preset);
    }
    // Storage is synced only after the core reports success.
    if (m_presetManager->savePresets(monitor, to_file, corePresets))
        syncStorage();
}

void PresetManager::loadPresets(FileOperationMonitor* monitor, const QString& from_file)
{
    if (m_presetManager)
        m_presetManager->loadPresets(monitor, from_file);
}

void PresetManager::create(const QString& name, const QString& group_name, const QString& notes,
                           UserInterface::Channel* from_channel, Preset::PresetCreationScope creation_scope)
{
    const Kestrune::Core::ICopyableChannel* source = from_channel ? from_channel->asCopyable() : nullptr;
    // One test of `source` covers both a missing strip and a strip that offers no copy source.
    if (!source || !m_presetManager)
        return;
    m_presetManager->create(name, group_name, notes, coreScope(creation_scope), *source);
}

void PresetManager::remove(Preset* preset)
{
    // The core reports a removal before it destroys the preset, so `preset` may already be an
    // empty wrapper when this returns.
    if (Kestrune::Core::IPreset* core = coreOf(preset); core && m_presetManager)
        m_presetManager->remove(core);
}

void PresetManager::update(Preset* preset, UserInterface::Channel* from_channel,
                           Preset::PresetCreationScope creation_scope)
{
    const Kestrune::Core::ICopyableChannel* source = from_channel ? from_channel->asCopyable() : nullptr;
    Kestrune::Core::IPreset* core = coreOf(preset);
    if (!source || !core || !m_presetManager)
        return;
    m_presetManager->update(core, coreScope(creation_scope), *source);
}

void PresetManager::renamePreset(Preset* preset, const QString& new_name)
{
    // This is the core's update overload that takes a name; the one called in update() takes a
    // scope and a copy source.
    if (Kestrune::Core::IPreset* core = coreOf(preset); core && m_presetManager)
        m_presetManager->update(core, new_name);
}

void PresetManager::renamePresetGroup(const QString& old_name, const QString& new_name)
{
    // Addresses the group by name alone; no PresetGroup is changed from here.
    if (m_presetManager)
        m_presetManager->renameGroup(old_name, new_name);
}

void PresetManager::syncStorage()
{
    FileUtil::sync();
}

} // namespace Kestrune::UI
