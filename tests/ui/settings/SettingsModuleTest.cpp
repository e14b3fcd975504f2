/*
 * Loads small QML documents against the registered settings types and checks what a scene can see
 * of them: enumeration values, settings properties and the notification list. The types must be
 * registered before an engine loads a document or a center is looked up. Each engine then has its
 * own notification center, while the centers' lists listen to the one core center. Stored settings
 * are cleared around each test, so the expected values rest on the defaults.
 */
#include "core/console/ConsoleSettings.h"
#include "core/console/NotificationCenter.h"
#include "tests/support/FakeConsoleInfo.h"
#include "tests/support/ui/QmlTestEngine.h"
#include "ui/settings/DesktopSettings.h"
#include "ui/settings/NotificationCenter.h"
#include "ui/settings/Notifications.h"

#include <QQmlContext>
#include <QSettings>
#include <QtQml>

#include <gtest/gtest.h>

#include <memory>

using Kestrune::UI::DesktopSettings;
using Kestrune::UI::IConsoleSettings;
using Kestrune::UI::NotificationCenter;
using Kestrune::UI::Notifications;

namespace {

// The scene tests' engine registers the settings types as the program does.
void registerSettingsTypes()
{
    QmlTestEngine::registerSceneTypes();
}

// Finds the singleton by module, version and name, then asks the engine for its instance. The
// engine creates it on the first request and returns the same object afterwards. Without the
// registration the lookup finds no type, so callers register first.
NotificationCenter* centerOf(QQmlEngine& engine)
{
    const int type = qmlTypeId("kestrune", 1, 0, "NotificationCenter");
    return engine.singletonInstance<NotificationCenter*>(type);
}

class SettingsModuleTest : public ::testing::Test
{
protected:
    void SetUp() override { clearStores(); }
    void TearDown() override { clearStores(); }

    // Both the desktop and the core settings keep a store of their own. Clearing just one would
    // let values of an earlier test show up in the scene.
    static void clearStores()
    {
        for (const char* application : {"DesktopSettings", "CoreConsoleSettings"}) {
            QSettings store(QStringLiteral("Quorvel"), QString::fromLatin1(application));
            store.clear();
            store.sync();
        }
    }
};

TEST_F(SettingsModuleTest, ScenesReadTheEnumerationsAndTheNotifications)
{
    registerSettingsTypes();
    FakeConsoleInfo info;
    auto coreSettings = std::make_shared<Kestrune::Core::ConsoleSettings>(&info);
    coreSettings->loadSettings();
    // Declared before the engine, so the scene and its bindings are gone by the time the settings
    // are destroyed.
    DesktopSettings settings(coreSettings, nullptr);

    QmlTestEngine engine;
    // The scene's bindings read this name while they are first evaluated, so it is set before the
    // document is loaded.
    engine.rootContext()->setContextProperty(QStringLiteral("settings"), &settings);
    // The scene acts on completion, when its bindings and the signal handler are in place. The
    // handler therefore catches the added notification and sets the row count from 0 to 1, and the
    // comparison with the larger model is evaluated again after the type changes.
    QObject* root = engine.load(R"(
import QtQuick 2.15
import kestrune 1.0
Item {
    property var enums: [ConsoleSettings.Protected, ConsoleSettings.Free, ConsoleSettings.QuorvelM40,
                         ConsoleSettings.QuorvelM60, ConsoleSettings.Debug, ConsoleSettings.Info,
                         ConsoleSettings.Warning]
    property Notifications list: NotificationCenter.notifications
    property int rows: 0
    property bool largerModel: settings.consoleType === ConsoleSettings.QuorvelM60
    property int screens: settings.numberOfScreens
    property bool validTime: settings.timeRegExp.test("23:59")
    property int level: settings.exoLoggingLevel
    Connections {
        target: NotificationCenter.notifications
        function onNotificationAdded() { rows = NotificationCenter.notifications.rowCount() }
    }
    Component.onCompleted: {
        NotificationCenter.addGeneralNotification("Preset not applied", "Limit reached", "Input 3")
        settings.setConsoleType(ConsoleSettings.QuorvelM60)
        settings.faderMode = ConsoleSettings.Free
    }
}
)");
    ASSERT_NE(root, nullptr);
    // The seven constants come from three enumerations that each start at zero: Protected and Free
    // are 0 and 1, the two models 0 and 1, and the three log levels 0, 1 and 2.
    EXPECT_EQ(root->property("enums").toList(), QVariantList({0, 1, 0, 1, 0, 1, 2}));
    EXPECT_EQ(root->property("rows").toInt(), 1);
    EXPECT_TRUE(root->property("largerModel").toBool());
    EXPECT_EQ(root->property("screens").toInt(), 3);
    EXPECT_TRUE(root->property("validTime").toBool());
    // The value 1 is the Info level in the list of constants above.
    EXPECT_EQ(root->property("level").toInt(), 1);
    EXPECT_EQ(settings.faderMode(), IConsoleSettings::Free);

    NotificationCenter* center = centerOf(engine);
    ASSERT_NE(center, nullptr);
    // The scene and the C++ side must see one and the same list, so the pointers are compared and
    // not only the contents.
    EXPECT_EQ(root->property("list").value<QObject*>(), center->notifications());
    auto* notification = center->notifications()
                             ->data(center->notifications()->index(0), Notifications::NotificationRole)
                             .value<Kestrune::UI::Notification*>();
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(notification->title(), QStringLiteral("Preset not applied"));
    EXPECT_EQ(notification->description(), QStringLiteral("Limit reached"));
    EXPECT_EQ(notification->detail(), QStringLiteral("Input 3"));
}

TEST_F(SettingsModuleTest, EachEngineHasItsOwnNotificationCenter)
{
    registerSettingsTypes();
    QmlTestEngine engine;
    const QByteArray reader = "import QtQml 2.0\nimport kestrune 1.0\n"
                              "QtObject { property QtObject center: NotificationCenter }\n";
    // Two separate documents in one engine must receive the same center, which is also the one C++
    // gets when it asks that engine.
    QObject* first = engine.load(reader);
    QObject* second = engine.load(reader);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    NotificationCenter* center = centerOf(engine);
    EXPECT_EQ(first->property("center").value<QObject*>(), center);
    EXPECT_EQ(second->property("center").value<QObject*>(), center);

    QmlTestEngine other;
    // Asking for the second engine's center also creates it. This has to happen before the notice
    // below is emitted, since a list that does not exist yet would miss it.
    EXPECT_NE(centerOf(other), center);

    // The centers' lists both hear the core.
    emit Kestrune::Core::NotificationCenter::instance()->notifyMaxPresetCountReached(250);
    EXPECT_EQ(center->notifications()->rowCount(), 1);
    EXPECT_EQ(centerOf(other)->notifications()->rowCount(), 1);
}

// These types are known to QML by name, for their enumerations or as property types, but a
// document must not create them. Each attempt has to fail with exactly one error, the message
// given at registration.
TEST_F(SettingsModuleTest, ObjectsOwnedByTheProgramRefuseCreation)
{
    registerSettingsTypes();
    QmlTestEngine engine;
    const std::pair<const char*, const char*> refusals[] = {
        {"ConsoleSettings", "Cannot create ConsoleSettings from QML"},
        {"ConsoleSettingsBase", "Cannot create ConsoleSettingsBase from QML"},
        {"DesktopSettings", "Cannot create DesktopSettings from QML"},
        {"Notifications", "Cannot create Notifications type from QML"},
        {"Notification", "Cannot create Notification type from QML"},
    };
    for (const auto& [type, message] : refusals) {
        SCOPED_TRACE(type);
        // The pieces join into a whole document such as "import QtQml 2.0", "import kestrune 1.0"
        // and "Notification {}", so the refused type is the root object.
        EXPECT_EQ(engine.errorsOf(QByteArray("import QtQml 2.0\nimport kestrune 1.0\n") + type + " {}\n"),
                  QStringList{QString::fromLatin1(message)});
    }
}

} // namespace
