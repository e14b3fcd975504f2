/*
 * Makes the preset types known to QML under the URI that KestruneModule supplies, at version 1.0.
 * The two methods don't depend on each other, but both must run before QML that uses these names
 * is loaded.
 */
#include "ui/presets/PresetsModule.h"

#include "ui/presets/FileOperationMonitor.h"
#include "ui/presets/Preset.h"
#include "ui/presets/PresetGroup.h"
#include "ui/scene/KestruneModule.h"
#include "ui/strip/Channel.h"

#include <QtQml>

namespace Kestrune::UI {

void PresetsModule::registerUncreatables()
{
    // QML that tries to create one gets this message as its error; the type's name and enums stay
    // usable.
    qmlRegisterUncreatableType<Preset>(KestruneModule::Uri, 1, 0, "Preset",
                                       QStringLiteral("Cannot create Preset from QML"));
    qmlRegisterUncreatableType<PresetGroup>(KestruneModule::Uri, 1, 0, "PresetGroup",
                                            QStringLiteral("Cannot create PresetGroup from QML"));
}

void PresetsModule::registerTypes()
{
    qmlRegisterType<FileOperationMonitor>(KestruneModule::Uri, 1, 0, "FileOperationMonitor");
    // The presets view hands its strip and the preset's scope to the preset manager.
    qRegisterMetaType<UserInterface::Channel*>();
    qRegisterMetaType<Preset::PresetCreationScope>();
}

} // namespace Kestrune::UI
