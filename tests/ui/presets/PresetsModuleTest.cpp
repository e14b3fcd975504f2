/*
 * Loads small QML documents to check what the presets module offers there: the monitor as a type
 * QML can create, and presets and groups as types it can name but not create. The fixture
 * registers the types once, then puts the ordered groups model and two preset managers into the
 * root context, which has to happen before a document that uses them is loaded. One manager works
 * on the real core and changes the model, the other only records its calls. The C++ side then
 * reads the properties of the loaded root object.
 */
#include "tests/ui/presets/PresetModelsFixture.h"

#include "tests/support/FakeChannel.h"
#include "tests/support/RecordingPresetManager.h"
#include "tests/support/ui/QmlTestEngine.h"
#include "ui/presets/PresetManager.h"
#include "ui/presets/PresetsModule.h"
#include "ui/strip/Channel.h"

#include <QQmlContext>

#include <mutex>

namespace {

void registerPresetTypes()
{
    // QML types are registered for the whole process, while the fixture is built anew for each
    // test, so the registration must run only once.
    static std::once_flag once;
    std::call_once(once, [] {
        QmlTestEngine::registerSceneTypes();
        Kestrune::UI::PresetsModule::registerUncreatables();
        Kestrune::UI::PresetsModule::registerTypes();
    });
}

class PresetsModuleTest : public PresetModelsFixture
{
protected:
    PresetsModuleTest()
    {
        registerPresetTypes();
        // Context properties do not take ownership: the models and managers remain members of the
        // fixture.
        engine.rootContext()->setContextProperty(QStringLiteral("presetGroupsModel"), &ordered);
        engine.rootContext()->setContextProperty(QStringLiteral("presetManager"), &manager);
        engine.rootContext()->setContextProperty(QStringLiteral("recordingManager"), &recordingManager);
    }

    Kestrune::UI::PresetManager manager{core};
    // For what the core would refuse: a preset made from a channel of no preset kind.
    std::shared_ptr<RecordingPresetManager> recorder = std::make_shared<RecordingPresetManager>();
    Kestrune::UI::PresetManager recordingManager{recorder};
    // Declared last and so destroyed first, while the objects its context refers to still exist.
    QmlTestEngine engine;
};

TEST_F(PresetsModuleTest, ThePresetsViewReachesGroupsPresetsAndTheirEnums)
{
    add(QStringLiteral("kick"), QStringLiteral("Drums"));
    add(QStringLiteral("di"), QStringLiteral("bass"));
    FakeChannel coreChannel(3, 4, KestruneCore::ChannelType::Input, QStringLiteral("Vox"));
    UserInterface::Channel channel(&coreChannel);
    // Set before the load, as the document uses the channel as soon as it completes.
    engine.rootContext()->setContextProperty(QStringLiteral("selectedChannel"), &channel);
    QObject* root = engine.load(R"(
import QtQuick 2.15
import kestrune 1.0
Item {
    property FileOperationMonitor monitor: FileOperationMonitor {}
    property var groups: [presetGroupsModel.itemAt(0).name, presetGroupsModel.itemAt(1).name]
    property int groupCount: presetGroupsModel.count()
    property Preset kick: presetGroupsModel.itemAt(1).itemAt(0)
    property bool kickIsChannelPreset: kick.type === Preset.Channel
    property var scopes: [Preset.ChannelScope, Preset.EqualiserScope, Preset.Dyn1Scope, Preset.Dyn2Scope]
    property var types: [Preset.Channel, Preset.GraphicEq, Preset.Effect]
    property bool idle: !monitor.running && monitor.progress === 0
    Component.onCompleted: {
        kick.selected = true
        recordingManager.create("Lead", "Vocals", "", selectedChannel, Preset.Dyn1Scope)
        recordingManager.savePresets(monitor, [kick, "kick"], "file:///tmp/out.prs")
        presetManager.renamePreset(kick, "big kick")
        // The renamed preset is listed anew; the old wrapper is no preset any more.
        recordingManager.savePresets(monitor, [kick], "file:///tmp/out.prs")
    }
}
)");
    // The document has typed Preset and FileOperationMonitor properties, so it loads only if both
    // names are known to QML.
    ASSERT_NE(root, nullptr);
    // The context holds the ordered model, hence bass before Drums, and kick is found in the group
    // at row 1.
    EXPECT_EQ(root->property("groups").toStringList(), (QStringList{"bass", "Drums"}));
    EXPECT_EQ(root->property("groupCount").toInt(), 2);
    EXPECT_TRUE(root->property("kickIsChannelPreset").toBool());
    EXPECT_EQ(root->property("scopes").toList(), (QVariantList{0, 1, 2, 3}));
    EXPECT_EQ(root->property("types").toList(), (QVariantList{0, 1, 2}));
    EXPECT_TRUE(root->property("idle").toBool());
    // The rename went through the real manager and reached the repository as a single update.
    EXPECT_EQ(repository->calls.filter(QStringLiteral("update")).size(), 1);
    EXPECT_NE(find(QStringLiteral("big kick"), QStringLiteral("Drums")), nullptr);
    // The empty notes leave two spaces before the 2 of Dyn1Scope. The first save counts 1, as the
    // string in the list is dropped. The second counts 0: the kick property calls itemAt, which
    // notifies of no change, so it is not evaluated again after the rename and still refers to the
    // old wrapper.
    EXPECT_EQ(recorder->calls, (QStringList{"create Lead Vocals  2 Vox", "savePresets file:///tmp/out.prs 1",
                                             "savePresets file:///tmp/out.prs 0"}));
}

TEST_F(PresetsModuleTest, PresetsAndGroupsBelongToTheProgram)
{
    const std::pair<const char*, const char*> refusals[] = {
        {"Preset", "Cannot create Preset from QML"},
        {"PresetGroup", "Cannot create PresetGroup from QML"},
    };
    for (const auto& [type, text] : refusals) {
        SCOPED_TRACE(type);
        // Each document has the refused type as its only object, so the error can come from
        // nothing else.
        const QStringList errors =
            engine.errorsOf(QByteArray("import QtQml 2.0\nimport kestrune 1.0\n") + type + " {}\n");
        // The list is searched for an entry equal to the whole text, not for one that merely
        // contains it.
        EXPECT_TRUE(errors.contains(QString::fromLatin1(text))) << errors.join('\n').toStdString();
    }
}

} // namespace
