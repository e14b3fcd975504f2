/*
 * Makes the settings and notification types known to QML under the module's address, version 1.0.
 * One method registers the enumerations and the types that QML may name but not create; the other
 * registers the singleton through which the scene reaches the notifications. Both must have run
 * before a QML document that imports the module is loaded.
 */
#include "ui/settings/SettingsModule.h"

#include "ui/scene/KestruneModule.h"
#include "ui/settings/ConsoleSettings.h"
#include "ui/settings/DesktopSettings.h"
#include "ui/settings/Notification.h"
#include "ui/settings/NotificationCenter.h"
#include "ui/settings/Notifications.h"

#include <QtQml>

namespace Kestrune::UI {

void SettingsModule::registerUncreatables()
{
    // Stored settings values convert to the two enumerations through these.
    qRegisterMetaType<IConsoleSettings::FaderMode>("Kestrune::UI::IConsoleSettings::FaderMode");
    qRegisterMetaType<IConsoleSettings::ConsoleType>("Kestrune::UI::IConsoleSettings::ConsoleType");

    // The leading colons pick the class in the global namespace. Registering a type as uncreatable
    // still lets QML use its properties and enumerations; an attempt to create one fails with the
    // given message.
    qmlRegisterUncreatableType<::ConsoleSettings>(KestruneModule::Uri, 1, 0, "ConsoleSettings",
                                                  QStringLiteral("Cannot create ConsoleSettings from QML"));
    qmlRegisterUncreatableType<ConsoleSettingsBase>(KestruneModule::Uri, 1, 0, "ConsoleSettingsBase",
                                                    QStringLiteral("Cannot create ConsoleSettingsBase from QML"));
    qmlRegisterUncreatableType<DesktopSettings>(KestruneModule::Uri, 1, 0, "DesktopSettings",
                                                QStringLiteral("Cannot create DesktopSettings from QML"));
    // Gives QML the type behind the notifications property of NotificationCenter.
    qmlRegisterUncreatableType<Notifications>(KestruneModule::Uri, 1, 0, "Notifications",
                                              QStringLiteral("Cannot create Notifications type from QML"));
    qmlRegisterUncreatableType<Notification>(KestruneModule::Uri, 1, 0, "Notification",
                                             QStringLiteral("Cannot create Notification type from QML"));
}

void SettingsModule::registerTypes()
{
    // Only the function is handed over here; the engine calls it when the singleton is first used.
    qmlRegisterSingletonType<NotificationCenter>(KestruneModule::Uri, 1, 0, "NotificationCenter",
                                                 &NotificationCenter::singletonProvider);
}

} // namespace Kestrune::UI
