#include "tests/support/ui/ItemSearch.h"
#include "tests/support/ui/WarningFreeQmlEngine.h"

#include <QPluginLoader>
#include <QQmlContext>
#include <QQmlListReference>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// An engine that finds the built modules (and nothing of the test stand-ins), with the
// palette and metrics names the window and the master meter read.
class ModuleEngine : public WarningFreeQmlEngine
{
public:
    ModuleEngine()
    {
        // The macro has to be a string literal, since QStringLiteral needs one and the plugin path
        // further down is joined to it at compile time.
        addImportPath(QStringLiteral(MIXDESK_QML_MODULES));
        // Children of the engine, so they outlive the documents' last bindings.
        auto* colors = new QQmlPropertyMap(this);
        colors->insert("background", QColor("#202020"));
        colors->insert("lightText", QColor("#f0f0f0"));
        auto* metrics = new QQmlPropertyMap(this);
        metrics->insert("marginMedium", 2);
        metrics->insert("marginExtraLarge", 4);
        // Set before a document is loaded, so its bindings find both names on their first
        // evaluation.
        rootContext()->setContextProperty("colors", colors);
        rootContext()->setContextProperty("metrics", metrics);
    }
};

} // namespace

TEST(WorksurfaceModuleTest, TheLibraryCarriesThePluginMetadata)
{
    // Qt reads the metadata from the library file without loading the plugin, so this checks the
    // built file and runs none of its code.
    QPluginLoader module(QStringLiteral(MIXDESK_QML_MODULES "/Quorvel/Worksurface/libquorvelworksurface.so"));
    EXPECT_EQ(module.metaData().value(QStringLiteral("IID")).toString(), QStringLiteral("Quorvel.Worksurface"));
    EXPECT_EQ(module.metaData().value(QStringLiteral("className")).toString(), QStringLiteral("WorksurfacePlugin"));
}

TEST(WorksurfaceModuleTest, ImportingTheModuleGivesEveryNameAtOnePointZero)
{
    ModuleEngine engine;
    // The document fails to load if one of the names is missing, so creating it is already most of
    // the check. The counts and values below catch a type that is there but behaves differently.
    QObject* root = engine.load(R"(
import QtQml 2.15
import Quorvel.Worksurface 1.0
QtObject {
    property var surface: Surface
    property var curve: ResponseCurve
    property list<QtObject> made: [
        GlobalSurfaceBinding {}, ButtonBinding {}, FaderBinding {}, RotaryBinding {}, LedBinding {},
        PotBinding {}, MeterBinding {}, RgbLedBinding {}, SectionControl {}, ButtonControl {},
        FaderControl {}, RotaryControl {}, PotControl {}, RgbLedControl {},
        MeterControl { objectName: "meter"; meterType: MeterBinding.MasterRight }
    ]
    readonly property var enums: [FaderBinding.Protected, RestMode.KeepCurrent, SurfaceSettings.M60,
                                  SurfaceSettings.Software, ResponseCurve.AmmWeight, ButtonBinding.NextSnapsthot,
                                  LedBinding.NextSnapsthotButton]
    readonly property bool misspelledOnly: ButtonBinding.NextSnapshot === undefined
                                           && LedBinding.NextSnapshotButton === undefined
}
)");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(QQmlListReference(root, "made").count(), 15);
    // In the order of the list above. The numbers are part of what QML sees, so reordering an enum
    // in C++ shows up here.
    EXPECT_EQ(root->property("enums").toList(), (QVariantList{1, 1, 2, 1, 2, 5, 5}));
    EXPECT_TRUE(root->property("misspelledOnly").toBool());
    EXPECT_STREQ(root->property("surface").value<QObject*>()->metaObject()->className(),
                 "Kestrune::Worksurface::WorksurfaceFunctions");

    // The meter control names its type meterType, told by typeChanged.
    QObject* meter = root->findChild<QObject*>("meter");
    ASSERT_NE(meter, nullptr);
    // MasterRight, as assigned in the document.
    EXPECT_EQ(meter->property("meterType").toInt(), 2);
    EXPECT_FALSE(meter->property("type").isValid());
    const QMetaProperty property = meter->metaObject()->property(meter->metaObject()->indexOfProperty("meterType"));
    EXPECT_EQ(QByteArray(property.notifySignal().name()), "typeChanged");

    // One singleton of each kind for every file of the engine.
    QObject* second = engine.load("import QtQml 2.15\nimport Quorvel.Worksurface 1.0\n"
                                  "QtObject { property var surface: Surface; property var curve: ResponseCurve }");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->property("surface").value<QObject*>(), root->property("surface").value<QObject*>());
    EXPECT_EQ(second->property("curve").value<QObject*>(), root->property("curve").value<QObject*>());

    // The module offers 1.0 and nothing newer, so asking for 1.1 has to fail.
    EXPECT_FALSE(engine.errorsOf("import QtQml 2.15\nimport Quorvel.Worksurface 1.1\nQtObject {}").isEmpty());
}

TEST(WorksurfaceModuleTest, TypesOwnedByTheSurfaceCannotBeMadeInQml)
{
    ModuleEngine engine;
    for (const char* name : {"FlashInfo", "FaderSettings", "RestMode", "FaderLockInfo", "SurfaceSettings",
                             "SurfaceConnection", "SectionInfoModel"}) {
        SCOPED_TRACE(name);
        // Exactly one error with this text shows that the name is known but refused; an
        // unregistered name would give a different message.
        const QStringList errors =
            engine.errorsOf(QByteArray("import Quorvel.Worksurface 1.0\n") + name + " {}");
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors.first(), QString("Can't create %1 from qml").arg(name));
    }
}

TEST(WorksurfaceModuleTest, TheControlsWindowPlaysTheSectionsOfASoftwareSurface)
{
    ModuleEngine engine;
    // Both bindings address section 0, index 3, which is the mute button of strip3 in the window.
    // The type and mode are set before connect(), so the surface comes up as a software M40.
    QObject* scene = engine.load(R"(
import QtQml 2.15
import Quorvel.Worksurface 1.0
QtObject {
    property int presses: 0
    property ButtonBinding mute: ButtonBinding {
        connection: Surface.connection
        type: ButtonBinding.Mute
        sectionIndex: 0
        index: 3
        active: true
        onButtonPressed: presses++
    }
    property LedBinding muteLed: LedBinding {
        connection: Surface.connection
        type: LedBinding.MuteButton
        sectionIndex: 0
        index: 3
        active: true
    }
    Component.onCompleted: {
        Surface.settings.type = SurfaceSettings.Software
        Surface.settings.mode = SurfaceSettings.M40
        Surface.connect()
    }
}
)");
    ASSERT_NE(scene, nullptr);
    // Qualified because load() on the test engine takes QML text and returns the object; the base
    // class version loads a URL and adds the window to rootObjects().
    engine.QQmlApplicationEngine::load(QUrl(QStringLiteral("qrc:/WorksurfaceControlsWindow.qml")));
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().last());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title(), "Worksurface controls");
    window->show();
    // The mouse events below need a window that is on screen, with its items laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    QQuickItem* content = window->contentItem();
    // An M40 has a first section button but no second one.
    EXPECT_NE(findItem(content, "sectionButton1"), nullptr);
    EXPECT_EQ(findItem(content, "sectionButton2"), nullptr);
    EXPECT_NE(findItem(content, "strip9"), nullptr);
    EXPECT_NE(findItem(content, "sideRotary5"), nullptr);
    EXPECT_NE(findItem(content, "masterMeter"), nullptr);
    QQuickItem* strip = findItem(content, "strip3");
    ASSERT_NE(strip, nullptr);
    QQuickItem* mute = findItem(strip, "mute");
    ASSERT_NE(mute, nullptr);
    QObject* muteControl = mute->property("control").value<QObject*>();
    ASSERT_NE(muteControl, nullptr);

    // The model is built once the thread has started, and its sections connect on the real
    // clock: presses before that are dropped, as by a section that is not yet listened to.
    const QPoint centre = mute->mapToScene(QPointF(mute->width() / 2, mute->height() / 2)).toPoint();
    // Retries for up to 50 rounds of 200 ms, about 10 seconds. qWait() keeps the event loop
    // running, so the press can travel through the surface and reach the handler. The button is
    // released in each round, so the next press is a new one.
    for (int attempt = 0; attempt < 50 && scene->property("presses").toInt() == 0; ++attempt) {
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::qWait(100);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::qWait(100);
    }
    // A press may still be on its way when the loop looks, so the count can go beyond one.
    EXPECT_GE(scene->property("presses").toInt(), 1);

    EXPECT_EQ(muteControl->property("brightness").toInt(), 0);
    // Now the other direction: the binding switches the LED on, and the surface carries it to the
    // control behind the button. That takes an unknown time, so the brightness is polled for up to
    // 3 seconds; the colour is read once it has changed.
    scene->property("muteLed").value<QObject*>()->setProperty("on", true);
    QTRY_VERIFY_WITH_TIMEOUT(muteControl->property("brightness").toInt() != 0, 3000);
    EXPECT_EQ(mute->property("color").value<QColor>(), QColor("orange"));
}
