/*
 * Tests how the interface's PresetManager hands its calls to the core and how file operations
 * report back to a FileOperationMonitor. The forwarding tests put a recording core behind it and
 * compare the calls as text, with wrappers unpacked to core presets and calls lacking a preset or
 * a copy source dropped. The file operation tests run the real core over an in-memory repository
 * and write real files into a temporary folder. In both, a counter stands in for the storage
 * flush, which is asked for only after a save that the core reports as successful.
 */
#include "tests/ui/presets/PresetModelsFixture.h"

#include "tests/support/FakeChannel.h"
#include "tests/support/FakePreset.h"
#include "tests/support/RecordingPresetManager.h"
#include "tests/support/ui/QtPrinters.h"
#include "ui/presets/FileOperationMonitor.h"
#include "ui/presets/PresetManager.h"
#include "ui/strip/Channel.h"

#include "core/session/BinaryJson.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

using Kestrune::UI::FileOperationMonitor;
using Kestrune::UI::Preset;

namespace {

// The interface's preset manager, counting the flushes of the storage it asks for.
class SyncCountingPresetManager : public Kestrune::UI::PresetManager
{
public:
    using PresetManager::PresetManager;

    // Never set back, so the expectations compare running totals within a test.
    int syncs = 0;

protected:
    // Replaces the real flush: no medium is touched, and a test sees just how often one was asked
    // for.
    void syncStorage() override { ++syncs; }
};

class PresetManagerForwardingTest : public ::testing::Test
{
protected:
    // Comes before the manager, which is built from it: members are initialised in the order of
    // their declaration.
    std::shared_ptr<RecordingPresetManager> core = std::make_shared<RecordingPresetManager>();
    SyncCountingPresetManager manager{core};
    FakePreset kickPreset{QStringLiteral("kick"), QStringLiteral("Drums")};
    FakePreset snarePreset{QStringLiteral("snare"), QStringLiteral("Drums")};
    // A wrapper takes the address of its fake, so the fakes stand above the wrappers and outlive
    // them.
    Preset kick{&kickPreset};
    Preset snare{&snarePreset};
    FakeChannel coreChannel{3, 4, KestruneCore::ChannelType::Input, QStringLiteral("Vox")};
    UserInterface::Channel channel{&coreChannel};
    // A strip with no core channel offers no copy source.
    UserInterface::Channel emptyStrip{nullptr};
};

TEST_F(PresetManagerForwardingTest, SavingSkipsWhatIsNoPresetAndFlushesOnlyAfterSuccess)
{
    FileOperationMonitor monitor;
    QObject other;
    // Of the five entries only the first and the last are presets. The string, the empty variant
    // and the plain QObject are skipped, while kick is recognised although it is passed as a
    // QObject pointer.
    const QVariantList list{QVariant::fromValue(&snare), QStringLiteral("kick"), QVariant(),
                            QVariant::fromValue(&other), QVariant::fromValue(static_cast<QObject*>(&kick))};

    manager.savePresets(&monitor, list, QStringLiteral("file:///media/usb/My Presets.prs"));
    EXPECT_EQ(core->calls, QStringList{"savePresets file:///media/usb/My Presets.prs 2"});
    EXPECT_EQ(core->notifier, &monitor);
    // The core gets its own presets, not the wrappers, in the order of the list: snare before
    // kick.
    EXPECT_EQ(core->saved, (std::vector<Kestrune::Core::IPreset*>{&snarePreset, &kickPreset}));
    EXPECT_EQ(manager.syncs, 1);

    core->saveResult = false;
    manager.savePresets(nullptr, {QVariant::fromValue(&kick)}, QStringLiteral("x"));
    // The call before left the monitor here, so null shows that a missing monitor is passed on as
    // no notifier and does not hold up the save.
    EXPECT_EQ(core->notifier, nullptr);
    // Still the 1 of the first save: a save that failed asks for no flush.
    EXPECT_EQ(manager.syncs, 1);

    // An empty list is still handed over: the core decides that nothing is written.
    core->saveResult = true;
    manager.savePresets(&monitor, {}, QStringLiteral("y"));
    EXPECT_EQ(core->calls.last(), QStringLiteral("savePresets y 0"));
}

// Each call lacks something the core needs: a preset to act on, a strip, or a core channel behind
// the strip. The manager must drop them all before the core, so the record stays empty.
TEST_F(PresetManagerForwardingTest, OperationsWithoutAPresetOrACopySourceDoNothing)
{
    manager.create(QStringLiteral("n"), QStringLiteral("g"), QString(), nullptr, Preset::ChannelScope);
    manager.create(QStringLiteral("n"), QStringLiteral("g"), QString(), &emptyStrip, Preset::ChannelScope);
    manager.update(nullptr, &channel, Preset::ChannelScope);
    manager.update(&kick, nullptr, Preset::ChannelScope);
    manager.update(&kick, &emptyStrip, Preset::ChannelScope);
    manager.remove(nullptr);
    manager.renamePreset(nullptr, QStringLiteral("x"));
    EXPECT_EQ(core->calls, QStringList());
}

TEST_F(PresetManagerForwardingTest, OperationsReachTheCoreWithTheirArguments)
{
    FileOperationMonitor monitor;
    manager.create(QStringLiteral("Lead"), QStringLiteral("Vocals"), QStringLiteral("warm"), &channel,
                   Preset::Dyn2Scope);
    manager.update(&kick, &channel, Preset::EqualiserScope);
    manager.remove(&snare);
    manager.renamePreset(&kick, QStringLiteral("big kick"));
    manager.renamePresetGroup(QStringLiteral("Drums"), QStringLiteral("Kit"));
    manager.loadPresets(&monitor, QStringLiteral("file:///tmp/in.prs"));
    EXPECT_EQ(core->notifier, &monitor);
    manager.loadPresets(nullptr, QStringLiteral("file:///tmp/in.prs"));
    EXPECT_EQ(core->notifier, nullptr);

    // The scope is recorded as its number: Dyn2Scope gives the 3 after "warm" and EqualiserScope
    // the 1 after "kick". The channel appears by its name, and file URLs arrive as they were
    // given.
    EXPECT_EQ(core->calls, (QStringList{"create Lead Vocals warm 3 Vox", "update kick 1 Vox", "remove snare",
                                        "rename kick big kick", "renameGroup Drums Kit",
                                        "loadPresets file:///tmp/in.prs", "loadPresets file:///tmp/in.prs"}));
    // Changing presets and importing ask for no flush here; only an export does.
    EXPECT_EQ(manager.syncs, 0);
}

// Export and import through the real core preset manager and a monitor, as the presets view
// runs them.
class PresetFileOperationTest : public PresetModelsFixture
{
protected:
    // The manager is given URLs as text, as a file dialog in QML would give them, while QFile
    // needs the plain path; both start from the same folder.
    QString url(const QString& name) const { return QUrl::fromLocalFile(dir.filePath(name)).toString(); }

    // A new folder for each test, deleted with its files when the fixture goes.
    QTemporaryDir dir;
    SyncCountingPresetManager manager{core};
};

TEST_F(PresetFileOperationTest, AnExportReportsItsProgressAndAnImportAddsThePresetsInListOrder)
{
    Preset* kick = add(QStringLiteral("kick"), QStringLiteral("Drums"));
    Preset* snare = add(QStringLiteral("snare"), QStringLiteral("Drums"));
    Preset* pad = add(QStringLiteral("pad"), QStringLiteral("Keys"));
    FileOperationMonitor monitor;
    QSignalSpy running(&monitor, &FileOperationMonitor::runningChanged);
    QSignalSpy errors(&monitor, &FileOperationMonitor::fileOperationError);

    // pad leads the list although it was added last, so that the order in the file differs from
    // the order in the session.
    manager.savePresets(&monitor, {QVariant::fromValue(pad), QVariant::fromValue(kick), QVariant::fromValue(snare)},
                        url(QStringLiteral("out.prs")));
    EXPECT_EQ(manager.syncs, 1);
    // One signal for the start and one for the end.
    EXPECT_EQ(running.count(), 2);
    EXPECT_FALSE(monitor.running());
    EXPECT_EQ(monitor.progress(), 100);
    EXPECT_EQ(errors.count(), 0);

    // Into an empty session: the file's presets come back in the order they were listed.
    repository->rows.clear();
    // Rebuilds the session from the emptied repository and deletes the wrappers, so pad, kick and
    // snare must not be used from here on.
    core->onLoadSession();
    ASSERT_EQ(groups.count(), 0);
    FileOperationMonitor importing;
    manager.loadPresets(&importing, url(QStringLiteral("out.prs")));
    // Groups are listed as they appear: Keys comes first because pad was first in the exported
    // list, whereas the session had Drums first.
    EXPECT_EQ(groupNames(groups), (QStringList{"Keys", "Drums"}));
    EXPECT_EQ(namesIn(*groupNamed(QStringLiteral("Drums"))), (QStringList{"kick", "snare"}));
    EXPECT_EQ(importing.progress(), 100);
    EXPECT_FALSE(importing.running());
    EXPECT_FALSE(importing.failed());
    EXPECT_FALSE(monitor.failed());
}

// An export that wrote some presets and left others keeps its file and brings it onto the
// medium, and tells the monitor which presets were left out; an import that took some and
// left others says how many (the element left out has no name).
TEST_F(PresetFileOperationTest, PresetsLeftOutAreToldAndWhatWasWrittenIsFlushed)
{
    Preset* kick = add(QStringLiteral("kick"), QStringLiteral("Drums"));
    Preset* snare = add(QStringLiteral("snare"), QStringLiteral("Drums"));
    // The first row belongs to kick, which was added first. Its data becomes an array where
    // settings are an object, so the export cannot read it and leaves kick out.
    repository->rows.begin()->second.data = QByteArrayLiteral("[1, 2]");
    FileOperationMonitor monitor;
    QSignalSpy errors(&monitor, &FileOperationMonitor::fileOperationError);

    manager.savePresets(&monitor, {QVariant::fromValue(kick), QVariant::fromValue(snare)}, url(QStringLiteral("out.prs")));
    // Leaving a preset out still counts as a success for the flush, unlike a file that cannot be
    // opened.
    EXPECT_EQ(manager.syncs, 1);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.takeFirst().at(0).toString(), QStringLiteral("Some presets were left out"));
    EXPECT_TRUE(monitor.failed());
    EXPECT_TRUE(monitor.presetsLeftOut());
    EXPECT_EQ(monitor.errorDetail(), QStringLiteral("1 of 2 presets exported, 1 left out (\"kick\") as their settings cannot be read"));
    EXPECT_FALSE(monitor.running());

    // The file holds snare alone; with a second element that is no preset, one of two is taken.
    QFile file(dir.filePath(QStringLiteral("out.prs")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonArray elements = Kestrune::Core::BinaryJson::read(file.readAll()).array();
    ASSERT_EQ(elements.size(), 1);
    // A bare number in the list is valid JSON but no preset, so the file stays readable and only
    // this element is left out.
    elements.append(42);
    QFile mixed(dir.filePath(QStringLiteral("mixed.prs")));
    ASSERT_TRUE(mixed.open(QIODevice::WriteOnly));
    mixed.write(Kestrune::Core::BinaryJson::write(QJsonDocument(elements)));
    // Closed before the import, so that the buffered bytes are in the file when it is opened for
    // reading.
    mixed.close();
    manager.loadPresets(&monitor, url(QStringLiteral("mixed.prs")));
    // takeFirst emptied the spy after the export, so this one error comes from the import.
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.takeFirst().at(0).toString(), QStringLiteral("Some presets were left out"));
    EXPECT_EQ(monitor.errorDetail(), QStringLiteral("1 of 2 presets imported, 1 left out"));
    // The imported snare is added beside the one already there; a preset of the same name and
    // group is not replaced.
    EXPECT_EQ(namesIn(*groupNamed(QStringLiteral("Drums"))), (QStringList{"kick", "snare", "snare"}));
}

TEST_F(PresetFileOperationTest, NothingToExportWritesNoFileAndLeavesTheMonitorIdle)
{
    FileOperationMonitor monitor;
    QSignalSpy running(&monitor, &FileOperationMonitor::runningChanged);
    QSignalSpy progress(&monitor, &FileOperationMonitor::progressChanged);
    Preset* kick = add(QStringLiteral("kick"), QStringLiteral("Drums"));
    add(QStringLiteral("snare"), QStringLiteral("Drums"));
    // The wrapper is still there after its preset is gone, which lets the test pass it on below.
    manager.remove(kick);

    // The wrapper of the removed preset counts as none.
    manager.savePresets(&monitor, {QVariant::fromValue(kick)}, url(QStringLiteral("none.prs")));

    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.prs"))));
    // No start and no end: the monitor hears nothing of an export without presets.
    EXPECT_EQ(running.count(), 0);
    EXPECT_EQ(progress.count(), 0);
    // The core reported success.
    EXPECT_EQ(manager.syncs, 1);
}

TEST_F(PresetFileOperationTest, FilesThatCannotBeOpenedOrReadReachTheMonitorAsErrorTexts)
{
    Preset* kick = add(QStringLiteral("kick"), QStringLiteral("Drums"));
    QFile junk(dir.filePath(QStringLiteral("junk.prs")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // Plain text, so the file opens but its content is no preset list. That separates the format
    // error from the opening error, which the missing folder below brings about.
    junk.write("not a preset list");
    junk.close();
    FileOperationMonitor monitor;
    QSignalSpy errors(&monitor, &FileOperationMonitor::fileOperationError);

    manager.savePresets(&monitor, {QVariant::fromValue(kick)}, url(QStringLiteral("no/such/folder/out.prs")));
    // The export failed before anything was written, so there is nothing to flush.
    EXPECT_EQ(manager.syncs, 0);
    EXPECT_FALSE(monitor.running());
    manager.loadPresets(&monitor, url(QStringLiteral("junk.prs")));

    ASSERT_EQ(errors.count(), 2);
    EXPECT_EQ(errors.at(0).at(0).toString(), QStringLiteral("Unable to open file"));
    EXPECT_EQ(errors.at(1).at(0).toString(), QStringLiteral("The file format of the file was not valid"));
    // The detail is that of the import; each error replaces the one before.
    EXPECT_EQ(monitor.errorDetail(), QStringLiteral("it is not a preset file"));
    EXPECT_TRUE(monitor.failed());
    // The unreadable file was opened, so its operation ran to an end and left 100, though it
    // failed.
    EXPECT_EQ(monitor.progress(), 100);
    // Only Drums of the preset added above: the rejected file put nothing into the model.
    EXPECT_EQ(groups.count(), 1);
}

} // namespace
