/*
 * Makes the session classes known to QML under the scene's module URI, version 1.0: some that QML
 * may only refer to, and one that it may instantiate. The registrations go into Qt's process-wide
 * type registry, so they must run before a QML document using these types is loaded.
 */
#include "ui/session/SessionModule.h"

#include "ui/scene/KestruneModule.h"
#include "ui/session/GpioSnapshotBehaviourTypeClass.h"
#include "ui/session/Macro.h"
#include "ui/session/MacroModel.h"
#include "ui/session/MeterPreferences.h"
#include "ui/session/Preferences.h"

#include <QtQml>

namespace Kestrune::UI {

void SessionModule::registerUncreatables()
{
    qmlRegisterUncreatableType<UserInterface::Preferences>(KestruneModule::Uri, 1, 0, "Preferences",
                                                           QStringLiteral("Cannot create Preferences from QML"));
    qmlRegisterUncreatableType<MeterPreferences>(KestruneModule::Uri, 1, 0, "MeterPreferences",
                                                 QStringLiteral("Cannot create MeterPreferences from QML"));
    qmlRegisterUncreatableType<UserInterface::Macro>(KestruneModule::Uri, 1, 0, "Macro",
                                                     QStringLiteral("Can not create Macro type from QML"));
    // QML knows this class by a name other than its C++ one; documents depend on the string given
    // here.
    qmlRegisterUncreatableType<GpioSnapshotBehaviourTypeClass>(
        KestruneModule::Uri, 1, 0, "GpioSnapshotTrigger",
        QStringLiteral("Cannot create GpioSnapshotTrigger object from QML"));
}

void SessionModule::registerTypes()
{
    qmlRegisterType<UserInterface::MacroModel>(KestruneModule::Uri, 1, 0, "MacroModel");
}

} // namespace Kestrune::UI
