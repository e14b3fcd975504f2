/*
 * Checks, through real QML engines, what QML code can do with the types the program registers:
 * which can be created, which refuse and with what text, and which enums and singletons can be
 * reached by name. Each test first makes sure the registration has run, then builds its own engine
 * and compiles a small QML document held in a string. Tests that only ask whether a type can be
 * created go through one helper, which returns the error texts. The others create a QtObject whose
 * property bindings use the type, and read the results back with property().
 */
#include "app/ConsoleApplication.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

namespace {

// QML registrations are kept for the whole process, not per engine, so one run serves the engines
// of all tests. Each test calls this first, so it also works when run alone or in another order;
// after the first call the flag makes it return at once.
void registerProgramTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ConsoleApplication::registerUncreatables();
        ConsoleApplication::registerTypes();
    });
}

// The errors of creating one object of the type; empty when it was created.
QStringList errorsCreating(QQmlEngine& engine, const char* typeName, const char* module = "kestrune 1.0")
{
    // For IMeter with the default module the document reads "import QtQml 2.0", "import kestrune
    // 1.0", "IMeter {}", one per line. The URL only gives the in-memory text a name and base for
    // resolving; the document is not loaded from there.
    QQmlComponent component(&engine);
    component.setData(QByteArray("import QtQml 2.0\nimport ") + module + "\n" + typeName + " {}\n",
                      QUrl(QStringLiteral("qrc:/registration.qml")));
    // create() gives null when the document did not compile, which is the normal case for a type
    // that refuses. Otherwise the caller owns the object, and the unique_ptr deletes it before the
    // component goes, since locals are destroyed in reverse order.
    std::unique_ptr<QObject> object(component.create());
    QStringList errors;
    // description() is the bare message without URL and line number, so callers can compare it
    // with a whole registered text.
    for (const QQmlError& error : component.errors())
        errors << error.description();
    return errors;
}

// One row of the table below: a QML type name and the complete error text that an attempt to
// create it must give.
struct Refusal
{
    const char* type;
    // Compared in full and case-sensitively, so it has to repeat the registered text to the
    // letter, punctuation included.
    const char* message;
};

// A type that is not registered at all also fails to create, but with the engine's own error.
// Looking for the specific text therefore proves both that the name is known in the module and
// that it was registered as uncreatable.
TEST(QmlRegistrationTest, FacadesOwnedByCppRefuseCreationWithTheirText)
{
    registerProgramTypes();
    QQmlEngine engine;
    // The texts can't be derived from the type names: OverwritingRouteModel answers with
    // "OverwriteModel", and CardType with "Card type can't be created." When a registration
    // changes its message, change its row here too.
    const Refusal refusals[] = {
        {"IMeter", "Cannot create IMeter from QML"},
        {"MonoMeter", "Cannot create MonoMeter from QML"},
        {"StereoMeterClass", "Cannot create StereoMeterClass from QML"},
        {"SpectrumAnalyzer", "Cannot create SpectrumAnalyzer from QML"},
        {"Output", "Cannot create Output from QML"},
        {"Pan", "Cannot create Pan from QML"},
        {"Passband", "Cannot create Passband from QML"},
        {"Input", "Cannot create Input from QML"},
        {"Valvora", "Cannot create Valvora from QML"},
        {"Insert", "Cannot create Insert from QML"},
        {"Equaliser", "Cannot create Equaliser from QML"},
        {"EqualiserBands", "Cannot create EqualiserBands from QML"},
        {"EqualiserBand", "Cannot create EqualiserBand from QML"},
        {"Dynamics", "Cannot create Dynamics from QML"},
        {"MultiDynamics", "Cannot create MultiDynamics from QML"},
        {"KeyedDynamics", "Cannot create KeyedDynamics from QML"},
        {"DynamicsProcessor", "Cannot create DynamicsProcessor from QML"},
        {"AutomixerType", "Cannot create AutomixerType from QML"},
        {"AutomixerModel", "Cannot create AutomixerModel from QML"},
        {"ChannelAutoMixer", "Cannot create ChannelAutomixer from QML"},
        {"CardType", "Card type can't be created."},
        {"DeviceType", "Device type can't be created."},
        {"SocketType", "Socket type can't be created."},
        {"SocketMode", "SocketMode type can't be created."},
        {"ReceiverSocket", "Cannot create ReceiverSocket from QML"},
        {"SenderSocket", "Cannot create SenderSocket from QML"},
        {"SenderSocketProxy", "Cannot create SenderSocketProxy from QML"},
        {"SocketStore", "Cannot create SocketStore from QML"},
        {"ReceiverSocketModel", "Cannot create ReceiverSocketModel from QML"},
        {"SenderSocketModel", "Cannot create SenderSocketModel from QML"},
        {"AudioReceiver", "Cannot create audio receiver from QML"},
        {"AudioSource", "Cannot create audio source from QML"},
        {"Port", "Cannot create port from QML"},
        {"PortModel", "Cannot create PortModel from QML"},
        {"ExoCard", "Cannot create ExoCard from QML"},
        {"RazidIpConfiguration", "Cannot create RazidIpConfiguration from QML"},
        {"ExoController", "Cannot create ExoController from QML"},
        {"Headphones", "Cannot create Headphones from QML"},
        {"Card", "Cannot create Card from QML"},
        {"CardModel", "Cannot create CardModel from QML"},
        {"IODevice", "Cannot create IODevice from QML"},
        {"IODeviceModel", "Cannot create IODeviceModel from QML"},
        {"EffectModel", "Cannot create EffectModel from QML"},
        {"Effect", "Cannot create Effect from QML"},
        {"AbstractFx", "Cannot create AbstractFx from QML"},
        {"ReverbFx", "Cannot create ReverbFx from QML"},
        {"DelayFx", "Cannot create DelayFx from QML"},
        {"EnhancerFx", "Cannot create EnhancerFx from QML"},
        {"GroupMembersModel", "Cannot create GroupMembersModel from QML"},
        {"ChannelBusSends", "Cannot create ChannelBusSends from QML"},
        {"FilteredChannelBusSends", "Cannot create FilteredChannelBusSends from QML"},
        {"ChannelBusSend", "Cannot create ChannelBusSend from QML"},
        {"ChannelCopyScope", "ChannelCopyScope can't be created from qml!"},
        {"ChannelScope", "Cannot create ChannelScope from QML"},
        {"GlobalScope", "Cannot create GlobalScope from QML"},
        {"SocketProperitesScope", "Cannot create SocketProperitesScope from QML"},
        {"Preferences", "Cannot create Preferences from QML"},
        {"MeterPreferences", "Cannot create MeterPreferences from QML"},
        {"Macro", "Can not create Macro type from QML"},
        {"GpioSnapshotTrigger", "Cannot create GpioSnapshotTrigger object from QML"},
        {"ConsoleSettings", "Cannot create ConsoleSettings from QML"},
        {"ConsoleSettingsBase", "Cannot create ConsoleSettingsBase from QML"},
        {"DesktopSettings", "Cannot create DesktopSettings from QML"},
        {"Notifications", "Cannot create Notifications type from QML"},
        {"Notification", "Cannot create Notification type from QML"},
        {"Preset", "Cannot create Preset from QML"},
        {"PresetGroup", "Cannot create PresetGroup from QML"},
        {"ConsoleBanks", "Cannot create ConsoleBanks from QML"},
        {"ChannelBank", "Cannot create ChannelBank from QML"},
        {"OverviewDragType", "DragType can't be created in QML."},
        {"RouteSelectionType", "Cannot create RouteSelectionType object from QML"},
        {"RoutingModel", "Cannot create RoutingModel from QML"},
        {"OverwritingRouteModel", "Cannot create OverwriteModel from QML"},
        {"Channel", "Cannot create Channel from QML"},
        {"BusChannel", "Cannot create BusChannel from QML"},
        {"ControlGroupChannel", "Cannot create ControlGroupChannel from QML"},
        {"ChannelList", "Cannot create ChannelList from QML"},
        {"SoloMembersModel", "Cannot create SoloMembersModel from QML"},
        {"SoloChannel", "Cannot create SoloChannel object from QML"},
        {"ControlGroupMode", "Cannot create ControlGroupMode object from QML"},
        {"GraphicEqModel", "Cannot create GraphicsEqModel from QML"},
        {"GraphicEqItem", "Cannot create GraphicsEqItem from QML"},
        {"IGraphicEqBand", "Cannot create GraphicEqBAnd from QML"},
        {"GraphicEqBandModel", "Cannot create GraphicEqBandModel from QML"},
        {"Gang", "Cannot create Gang from QML"},
    };
    for (const Refusal& refusal : refusals) {
        // Adds the type name to a failure message, as all rows share the same expectation line.
        SCOPED_TRACE(refusal.type);
        const QStringList errors = errorsCreating(engine, refusal.type);
        // contains() on the list looks for an element equal to the text, not for a part of one.
        // EXPECT rather than ASSERT lets the loop go on, so one run reports every row that
        // differs, with the errors it really got.
        EXPECT_TRUE(errors.contains(QString::fromLatin1(refusal.message))) << errors.join('\n').toStdString();
    }
}

TEST(QmlRegistrationTest, WorkSurfaceFacadesRefuseCreationWithTheirText)
{
    registerProgramTypes();
    QQmlEngine engine;
    // This type is looked up in the worksurface module, so the helper's default import is
    // replaced.
    EXPECT_TRUE(errorsCreating(engine, "GlobalTapTempoControl", "worksurface 1.0")
                    .contains(QStringLiteral("Cannot create GlobalTapTempoControl from QML")));
}

TEST(QmlRegistrationTest, ViewsCreateTheirOwnFileUtil)
{
    registerProgramTypes();
    QQmlEngine engine;
    // An empty list means that the document compiled and the object was built, so the type is both
    // registered and creatable.
    EXPECT_TRUE(errorsCreating(engine, "FileUtil").isEmpty());

    QQmlComponent component(&engine);
    // The FileUtil is made by the QML document itself and called from bindings, which are
    // evaluated during create(). Both paths are passed as file URLs, and the root directory stands
    // for something that surely exists.
    component.setData("import QtQml 2.0\nimport kestrune 1.0\nQtObject {\n"
                      "    property FileUtil util: FileUtil {}\n"
                      "    property bool found: util.fileExists(\"file:///\")\n"
                      "    property bool missing: util.fileExists(\"file:///no/such\")\n}\n",
                      QUrl(QStringLiteral("qrc:/fileutil.qml")));
    std::unique_ptr<QObject> object(component.create());
    // Stops the test here on failure, because the lines below dereference the object;
    // errorString() then tells why the document was rejected.
    ASSERT_TRUE(object) << qPrintable(component.errorString());
    // A bool property starts out false and a binding that throws leaves it so. This true result
    // shows that fileExists() really ran, which gives the false result for the other path its
    // meaning.
    EXPECT_TRUE(object->property("found").toBool());
    EXPECT_FALSE(object->property("missing").toBool());
}

TEST(QmlRegistrationTest, RouteAndPortListsAreCreatable)
{
    registerProgramTypes();
    QQmlEngine engine;
    // Each type is created bare, with no property set, so this also shows that none of them
    // demands a value at creation.
    EXPECT_TRUE(errorsCreating(engine, "RouteModel").isEmpty());
    EXPECT_TRUE(errorsCreating(engine, "FilteredPortModel").isEmpty());
    EXPECT_TRUE(errorsCreating(engine, "ChannelCopyScopeModel").isEmpty());
    EXPECT_TRUE(errorsCreating(engine, "MacroModel").isEmpty());
    EXPECT_TRUE(errorsCreating(engine, "ChannelCopyMonitor").isEmpty());
    EXPECT_TRUE(errorsCreating(engine, "FileOperationMonitor").isEmpty());
    EXPECT_TRUE(errorsCreating(engine, "ChannelModel").isEmpty());
    // The plug-in list of the main menu and the extension views.
    EXPECT_TRUE(errorsCreating(engine, "PluginListModel", "Kestrune.Extensions 1.0").isEmpty());
}

TEST(QmlRegistrationTest, OverviewDragTypeOffersWhereADragComesFrom)
{
    registerProgramTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // OverviewDragType refuses to be created, as the table in the first test shows, yet its
    // enumerators can still be read through the type name. That is all this document needs of it.
    component.setData("import QtQml 2.0\nimport kestrune 1.0\nQtObject {\n"
                      "    property var kinds: [OverviewDragType.DragFromBank, OverviewDragType.DragFromUnused,\n"
                      "                         OverviewDragType.DragFromDashboard]\n}\n",
                      QUrl(QStringLiteral("qrc:/dragtype.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << qPrintable(component.errorString());
    // Fixes the numbers as well as the names: bank, unused and dashboard must stay 0, 1 and 2 in
    // that order. The extra parentheses keep the macro from splitting the braced list at its
    // commas.
    EXPECT_EQ(object->property("kinds").toList(), (QVariantList{0, 1, 2}));
}

TEST(QmlRegistrationTest, ScenesReachTheNotificationCenterSingleton)
{
    registerProgramTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // NotificationCenter is used by name with no instance created, which works only for a
    // singleton.
    component.setData("import QtQml 2.0\nimport kestrune 1.0\n"
                      "QtObject { property QtObject list: NotificationCenter.notifications }\n",
                      QUrl(QStringLiteral("qrc:/notifications.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << qPrintable(component.errorString());
    // A binding that fails gives just a warning and the root object is still created, so the
    // property has to be checked separately from the creation.
    EXPECT_NE(object->property("list").value<QObject*>(), nullptr);
}

TEST(QmlRegistrationTest, MatrixSelectionAndEffectTypeListsAreCreatable)
{
    registerProgramTypes();
    QQmlEngine engine;
    EXPECT_TRUE(errorsCreating(engine, "MatrixSendSelectionModel").isEmpty());
    // These two need the module named explicitly, since they are not found under the helper's
    // default import.
    EXPECT_TRUE(errorsCreating(engine, "EffectTypeModel", "Kestrune.FX 1.0").isEmpty());
    EXPECT_TRUE(errorsCreating(engine, "FilteredEffectTypeModel", "Kestrune.FX 1.0").isEmpty());
    // The effect-type lists live only in their own module.
    EXPECT_FALSE(errorsCreating(engine, "EffectTypeModel").isEmpty());
}

TEST(QmlRegistrationTest, RoutingViewsMakeTheirRouteDataAndReachTheRoutingHelper)
{
    registerProgramTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // One document covers three kinds of access: RippleRouteData is created, RoutingUtils is
    // called as a singleton, and the enums of RouteSelectionType, DeviceType and RouteSelection
    // are passed or read by name. The null argument asks for the paths of no channel, for which 0
    // is expected.
    component.setData("import QtQml 2.0\nimport kestrune 1.0\nQtObject {\n"
                      "    property RippleRouteData data: RippleRouteData {}\n"
                      "    property QtObject helper: RoutingUtils\n"
                      "    property int paths: RoutingUtils.audioPathsInChannel(null)\n"
                      "    property int partner: RoutingUtils.autoRouteTypeForRouteType(RouteSelectionType.PreInsertSendRoute)\n"
                      "    property bool allowed: RoutingUtils.autoRoutingAllowedForDevice(\n"
                      "        RouteSelectionType.RecordingInsertSendRoute, DeviceType.Dante)\n"
                      "    property var modes: [RouteSelection.SelectSender, RouteSelection.SelectReceiver]\n}\n",
                      QUrl(QStringLiteral("qrc:/routing.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << qPrintable(component.errorString());
    EXPECT_NE(object->property("data").value<QObject*>(), nullptr);
    QObject* helper = object->property("helper").value<QObject*>();
    ASSERT_NE(helper, nullptr);
    // The engine is the helper's parent and deletes it on its own destruction, so the test must
    // not delete it or keep the pointer beyond the engine's life.
    EXPECT_EQ(helper->parent(), &engine);
    EXPECT_EQ(object->property("paths").toInt(), 0);
    // PreInsertSendRoute must map to the route type whose number is 4. The property is an int, so
    // renumbering that enum in C++ would change this value.
    EXPECT_EQ(object->property("partner").toInt(), 4);
    EXPECT_TRUE(object->property("allowed").toBool());
    EXPECT_EQ(object->property("modes").toList(), (QVariantList{0, 1}));
    // Looks the enum up by its full name as a string, at run time. The spelling has to match the
    // registered name exactly, as the compiler does not check it; an unregistered name gives
    // UnknownType.
    EXPECT_EQ(QMetaType::type("Kestrune::UI::RouteSelectionTypeClass::RouteSelectionType") != QMetaType::UnknownType,
              true);
}

} // namespace

namespace {

// The scene items, ranges and laws of the scene, and the console's system actions, as the
// program registers them.
TEST(QmlRegistrationTest, SceneItemsRangesAndSystemActionsAreInTheirModules)
{
    registerProgramTypes();
    QQmlEngine engine;
    // Pairs of type name and module. The module belongs to the check, as a type moved to another
    // one would no longer be found by the QML files that import it here.
    const std::pair<const char*, const char*> creatables[] = {
        {"EqGraph", "Kestrune.Components 1.0"},        {"PassbandGraph", "Kestrune.Components 1.0"},
        {"GEQItem", "Kestrune.Components 1.0"},        {"Spectrogram", "Kestrune.Components 1.0"},
        {"DynamicEqMeter", "Kestrune.Components 1.0"}, {"Meter", "Kestrune.Components 1.0"},
        {"GainReductionMeter", "Kestrune.Components 1.0"}, {"ReducedOutputMeter", "Kestrune.Components 1.0"},
        {"UnitLabel", "Kestrune.Components 1.0"},      {"UnitFormatter", "Kestrune.Components 1.0"},
        {"GainIndicator", "Kestrune.Components 1.0"},  {"PanIndicator", "Kestrune.Components 1.0"},
        {"ReverbDiagram", "Kestrune.Components 1.0"},  {"ConnectorCurve", "Kestrune.Components 1.0"},
        {"EqGraphModel", "kestrune 1.0"},              {"Rotaries", "kestrune 1.0"},
        {"SystemControl", "kestrune 1.0"},
    };
    for (const auto& creatable : creatables) {
        SCOPED_TRACE(creatable.first);
        const QStringList errors = errorsCreating(engine, creatable.first, creatable.second);
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }

    // The refusals of the range holders are the scene layer's own tests; here the program's
    // registration is seen to reach them.
    EXPECT_TRUE(errorsCreating(engine, "GainRange", "Kestrune.Ranges 1.0")
                    .contains(QStringLiteral("Cannot create GainRange, object from QML")));

    // For these holders any error counts and the text is not compared. RouteSelection is among
    // them although the routing test reads its enumerators: refusing creation does not hide the
    // enum.
    for (const char* holder :
         {"Kestrune", "OverviewMode", "Unit", "MeterOrientation", "RouteSelection", "InsertType", "StripBlockType"}) {
        SCOPED_TRACE(holder);
        EXPECT_FALSE(errorsCreating(engine, holder).isEmpty());
    }

    QQmlComponent component(&engine);
    // The seven names are found through the two modules together and placed in one array, so each
    // singleton is fetched when the binding runs.
    component.setData("import QtQml 2.0\nimport Kestrune.Ranges 1.0\nimport Kestrune.ResponseCurves 1.0\nQtObject {\n"
                      "    property var singletons: [GateRange, DelayRange, CompressorRange, MeterTimings, EqRange,\n"
                      "                              FaderResponseCurve, MeterResponseCurve]\n}\n",
                      QUrl(QStringLiteral("qrc:/singletons.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << qPrintable(component.errorString());
    for (const QVariant& singleton : object->property("singletons").toList())
        EXPECT_NE(singleton.value<QObject*>(), nullptr);
}

} // namespace
