#include "tests/support/ProcessStatus.h"
#include "tests/support/QStringPrinter.h"

#include "core/console/NotificationCenter.h"
#include "core/session/BinaryJson.h"
#include "core/session/PresetManager.h"
#include "tests/core/session/PresetManagerFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ChosenFileFixtures.h"
#include "tests/support/NotedActionTransactions.h"
#include "tests/support/RecordingFileProgressNotifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using Kestrune::Core::BinaryJson;
using Kestrune::Core::IPreset;
using Kestrune::Core::NotificationCenter;
using Kestrune::Core::PresetCreationScope;
using Kestrune::Core::PresetManager;
using Kestrune::Core::PresetType;

namespace {

// One element of a preset file as an export writes it.
QJsonObject element(const QString& name, int subType = 0, int type = 0)
{
    return QJsonObject{{"type", type},
                       {"subType", subType},
                       {"creationScope", 1},
                       {"name", name},
                       {"group", "Vocals"},
                       {"notes", "n"},
                       {"data", PresetTestData::object(R"({"inputChannel": {"name": "Vox"}})")}};
}

// Channel settings nested `levels` objects deep.
QJsonObject nestedSettings(int levels)
{
    QJsonObject settings{{"gain", 1}};
    for (int level = 1; level < levels; ++level)
        settings = QJsonObject{{"inner", settings}};
    return settings;
}

// In a child process: memory beyond `mebibytes` more than it holds cannot be had (a reader
// copying without end meets std::bad_alloc there rather than the machine's limit), and the
// peak resident memory starts again from what is resident now.
void boundMemoryAndResetPeak(long mebibytes)
{
    const rlimit limit{rlim_t(processStatusKiB("VmSize") + mebibytes * 1024) * 1024, RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &limit);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Each import and export a child process must survive within this bound; a file that
// holds the reading thread, or a crash, shows as the child's outcome.
constexpr std::chrono::seconds kChildBound(20);

class PresetFileTest : public PresetManagerFixture
{
protected:
    QString url(const char* name) const { return QUrl::fromLocalFile(dir.filePath(name)).toString(); }
    QString write(const char* name, const QByteArray& bytes) const
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return url(name);
    }
    QString writeArray(const char* name, const QJsonArray& array) const
    {
        return write(name, BinaryJson::write(QJsonDocument(array)));
    }
    QByteArray read(const char* name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::vector<IPreset*> held() const { return listener.presets; }

    // Exports every held preset to the file: written or failed, the events and details the
    // user is told, and the warnings logged.
    std::string exportAndTell(const QString& fileUrl)
    {
        LogCapture logs;
        RecordingFileProgressNotifier seen;
        const bool written = manager.savePresets(&seen, fileUrl, held());
        return QStringLiteral("%1: %2: %3\n%4")
            .arg(written ? "written" : "failed", seen.events.join(", "), seen.details.join(", "),
                 logs.messages(QtWarningMsg).join(", "))
            .toStdString();
    }

    // The import of `path` in a child process allowed 512 MiB more than it holds, answering
    // in lines: taken or refused, the presets added and the events; the milliseconds it
    // took; the MiB its peak memory rose; its first warning; the error details. A child
    // that did not answer so gives its outcome instead.
    QStringList importBounded(const QString& path)
    {
        const ChildProcess::Outcome outcome = ChildProcess::run(
            [&] {
                boundMemoryAndResetPeak(512);
                const long before = processStatusKiB("VmHWM");
                LogCapture logs;
                RecordingFileProgressNotifier seen;
                QElapsedTimer timer;
                timer.start();
                const bool taken = manager.loadPresets(&seen, path);
                const qint64 elapsed = timer.elapsed();
                return QStringLiteral("%1 %2 presets: %3\n%4\n%5\n%6\n%7")
                    .arg(taken ? "taken" : "refused")
                    .arg(repository->rows.size())
                    .arg(seen.events.join(", "))
                    .arg(elapsed)
                    .arg((processStatusKiB("VmHWM") - before) / 1024)
                    .arg(logs.messages(QtWarningMsg).value(0))
                    .arg(seen.details.join(" | "))
                    .toStdString();
            },
            kChildBound);
        const QStringList answer = QString::fromStdString(outcome.answer).split('\n');
        if (outcome.status != "exit 0" || answer.size() != 5)
            return {QString::fromStdString(outcome.status + ": " + outcome.answer)};
        return answer;
    }

    // The file is refused unread within a second in little memory, the check's reason logged
    // and told to the user.
    void expectRefusedAtOnce(const QString& path, qint64 size, const QString& reason)
    {
        const QStringList answer = importBounded(path);
        ASSERT_EQ(answer.size(), 5) << answer.join('\n').toStdString();
        EXPECT_EQ(answer[0], "refused 0 presets: started, error 1, finished");
        EXPECT_LT(answer[1].toLongLong(), 1000) << "milliseconds for the import";
        EXPECT_LT(answer[2].toLong(), 64) << "MiB of memory more at the peak";
        EXPECT_EQ(answer[3], QStringLiteral("A preset file of %1 bytes is refused unread: ").arg(size) + reason);
        EXPECT_EQ(answer[4], reason);
    }

    QTemporaryDir dir;
    RecordingFileProgressNotifier notifier;
};

} // namespace

TEST_F(PresetFileTest, AnExportWritesOneElementPerPresetAndReportsAllButTheLastStep)
{
    storeAndLoad(3);
    listener.presets[1]->update("Lead", "Vocals", "warm", PresetCreationScope::Dyn2Scope);
    ASSERT_TRUE(manager.savePresets(&notifier, url("three.presets"), held()));
    EXPECT_EQ(notifier.events, QStringList({"started", "progress 33", "progress 66", "finished"}));

    const QJsonDocument file = BinaryJson::read(read("three.presets"));
    ASSERT_TRUE(file.isArray());
    ASSERT_EQ(file.array().size(), 3);
    const QJsonObject second = file.array().at(1).toObject();
    EXPECT_EQ(second, (QJsonObject{{"type", 0},
                                   {"subType", 0},
                                   {"creationScope", 3},
                                   {"name", "Lead"},
                                   {"group", "Vocals"},
                                   {"notes", "warm"},
                                   {"data", PresetTestData::object(R"({"inputChannel": {"name": "In"}})")}}));

    RecordingFileProgressNotifier single;
    ASSERT_TRUE(manager.savePresets(&single, url("one.presets"), {listener.presets[0]}));
    EXPECT_EQ(single.events, QStringList({"started", "finished"}));
}

// The others are written and the file is kept; the export says how many it left out, with
// an error of its own: the file was opened.
TEST_F(PresetFileTest, APresetWhoseSettingsAreNoObjectIsLeftOutOfTheFile)
{
    storeAndLoad(3);
    repository->rows.at(2).data = QByteArrayLiteral("[1, 2]");
    EXPECT_TRUE(manager.savePresets(&notifier, url("two.presets"), {held()[0], held()[1], nullptr, held()[2]}));
    EXPECT_EQ(notifier.events, QStringList({"started", "progress 25", "progress 50", "error 2", "finished"}));
    EXPECT_EQ(notifier.details, QStringList{"2 of 4 presets exported, 2 left out (\"preset 1\" and 1 more) as their settings cannot be read"});
    const QJsonArray written = BinaryJson::read(read("two.presets")).array();
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written.at(1).toObject().value("name").toString(), "preset 2");
}

TEST_F(PresetFileTest, AnEmptyExportTouchesNoFileAndTellsNothing)
{
    const QString path = write("kept.presets", "keep me");
    EXPECT_TRUE(manager.savePresets(&notifier, path, {}));
    EXPECT_TRUE(notifier.events.isEmpty());
    EXPECT_EQ(read("kept.presets"), "keep me");
    EXPECT_TRUE(manager.savePresets(&notifier, url("never.presets"), {}));
    EXPECT_FALSE(QFile::exists(dir.filePath("never.presets")));
}

TEST_F(PresetFileTest, AFileThatCannotBeOpenedIsAnErrorWithoutStartOrEnd)
{
    storeAndLoad(1);
    LogCapture logs;
    const QString missingFolder = url("no/such/folder/out.presets");
    EXPECT_FALSE(manager.savePresets(&notifier, missingFolder, held()));
    EXPECT_FALSE(manager.loadPresets(&notifier, missingFolder));
    EXPECT_EQ(notifier.events, QStringList({"error 0", "error 0"}));
    EXPECT_EQ(notifier.details, QStringList({"No such file or directory", "No such file or directory"}));
    const QStringList lines = logs.messages(QtWarningMsg);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Unable to create file " + missingFolder + " to save presets - ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Unable to open file " + missingFolder + " to load presets - ")) << lines[1].toStdString();
    EXPECT_EQ(repository->rows.size(), 1u);
}

// An export over an earlier file whose write stops part way (here at the file-size limit of
// a child process, which goes on past it as SIGXFSZ is ignored) leaves that file byte for
// byte and says why; one that is written whole replaces it whole. Neither leaves another
// file beside it.
TEST_F(PresetFileTest, AnExportOverAnEarlierFileReplacesItWholeOrNotAtAll)
{
    storeAndLoad(3);
    const QByteArray earlier = BinaryJson::write(QJsonDocument(QJsonArray{element("earlier")}));
    const QString path = write("mine.presets", earlier);
    const auto entries = [this] {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    const ChildProcess::Outcome outcome = ChildProcess::run(
        [&] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{64, 64};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            return exportAndTell(path);
        },
        kChildBound);
    EXPECT_EQ(outcome.status, "exit 0");
    EXPECT_EQ(outcome.answer, ("failed: started, progress 33, progress 66, error 3, finished: File too large\n"
                               "Unable to write file " + path + " to save presets - File too large")
                                  .toStdString());
    EXPECT_EQ(read("mine.presets"), earlier);
    EXPECT_EQ(entries(), QStringList{"mine.presets"});

    ASSERT_TRUE(manager.savePresets(&notifier, path, held()));
    EXPECT_EQ(notifier.events.last(), "finished");
    const QJsonArray written = BinaryJson::read(read("mine.presets")).array();
    ASSERT_EQ(written.size(), 3);
    EXPECT_EQ(written.at(2).toObject().value("name").toString(), "preset 2");
    EXPECT_EQ(entries(), QStringList{"mine.presets"});
}

TEST_F(PresetFileTest, AnImportAddsEveryPresetAndReportsEachStepFromZero)
{
    storeAndLoad(1);
    const QString path = writeArray("four.presets", {element("a"), element("b", 257), element("c"), element("d")});
    // The file's presets reach the session file as one action.
    const auto actions = std::make_shared<NotedActionTransactions>(&repository->calls);
    manager.setActionTransactions(actions);
    repository->calls.clear();
    ASSERT_TRUE(manager.loadPresets(&notifier, path));
    EXPECT_EQ(repository->calls, QStringList({"begin", "create a", "create b", "create c", "create d", "end"}));
    EXPECT_EQ(notifier.events,
              QStringList({"started", "progress 0", "progress 25", "progress 50", "progress 75", "finished"}));
    ASSERT_EQ(listener.presets.size(), 5u);
    IPreset* b = listener.presets[2];
    EXPECT_EQ(b->name(), "b");
    EXPECT_EQ(b->subType(), 257);
    EXPECT_EQ(b->group(), "Vocals");
    EXPECT_EQ(b->notes(), "n");
    EXPECT_EQ(b->creationScope(), PresetCreationScope::EqualiserScope);
    EXPECT_EQ(b->order(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(repository->rows.at(PresetManager::getPresetId(b)).data).object(),
              PresetTestData::object(R"({"inputChannel": {"name": "Vox"}})"));
}

TEST_F(PresetFileTest, TheLimitStopsAnImportWithOneBulkNoticeOfWhatWasLeft)
{
    QSignalSpy bulk(NotificationCenter::instance(), &NotificationCenter::notifyMaxPresetCountReachedBulk);
    QSignalSpy single(NotificationCenter::instance(), &NotificationCenter::notifyMaxPresetCountReached);
    storeAndLoad(248);
    const QString path =
        writeArray("five.presets", {element("a"), element("b"), element("c"), element("d"), element("e")});
    EXPECT_TRUE(manager.loadPresets(&notifier, path));
    EXPECT_EQ(repository->rows.size(), 250u);
    EXPECT_EQ(listener.presets.back()->name(), "b");
    ASSERT_EQ(bulk.count(), 1);
    EXPECT_EQ(bulk.at(0).at(0).value<quint16>(), 250);
    EXPECT_EQ(bulk.at(0).at(1).value<quint16>(), 3);
    EXPECT_EQ(single.count(), 0);
    EXPECT_EQ(notifier.events, QStringList({"started", "progress 0", "progress 20", "error 2", "finished"}));
    EXPECT_EQ(notifier.details, QStringList{"2 of 5 presets imported, 3 left out (\"c\", \"d\" and \"e\"): the limit of 250 presets is reached"});

    // With the session full, nothing is taken: still the count, and no success.
    RecordingFileProgressNotifier full;
    EXPECT_FALSE(manager.loadPresets(&full, path));
    EXPECT_EQ(full.events, QStringList({"started", "error 2", "finished"}));
    EXPECT_EQ(full.details, QStringList{"0 of 5 presets imported, 5 left out (\"a\", \"b\", \"c\" and 2 more): the limit of 250 presets is reached"});
    EXPECT_EQ(bulk.count(), 2);
}

TEST_F(PresetFileTest, ElementsAreTakenAsFarAsTheyAreUsableAndTheOthersSkipped)
{
    QJsonObject numericName = element("skipped");
    numericName["name"] = 5;
    QJsonObject noData = element("no data");
    noData.remove("data");
    QJsonObject textData = element("text data");
    textData["data"] = "{}";
    QJsonObject noScope = element("no scope");
    noScope.remove("creationScope");
    QJsonObject oddNumbers = element("odd numbers");
    oddNumbers["creationScope"] = 1.5;
    oddNumbers["type"] = "channel";
    oddNumbers["subType"] = 1e30;
    const QJsonArray file{numericName, element("wide", 70000), 42, noData, textData, noScope, element("geq", 0, 1),
                          oddNumbers, element("unknown", 0, 70), element("effect", 0, 2)};
    repository->refuseCreation = false;
    ASSERT_TRUE(manager.loadPresets(&notifier, writeArray("mixed.presets", file)));

    QStringList names;
    for (IPreset* preset : listener.presets)
        names << preset->name();
    EXPECT_EQ(names, QStringList({"wide", "geq", "odd numbers", "effect"}));
    EXPECT_EQ(listener.presets[0]->subType(), 4464);
    EXPECT_EQ(listener.presets[1]->type(), PresetType::GraphicEq);
    EXPECT_FALSE(listener.presets[1]->channelPreset());
    EXPECT_EQ(listener.presets[2]->type(), PresetType::Channel);
    EXPECT_EQ(listener.presets[2]->subType(), 0);
    EXPECT_EQ(listener.presets[2]->creationScope(), PresetCreationScope::ChannelScope);
    EXPECT_EQ(listener.presets[3]->type(), PresetType::Effect);
    EXPECT_FALSE(listener.presets[3]->channelPreset());
    EXPECT_TRUE(listener.presets[0]->channelPreset());
    // Each element a step; the import then says what it left.
    EXPECT_EQ(notifier.events.size(), 3 + file.size());
    EXPECT_EQ(notifier.events.mid(notifier.events.size() - 2), QStringList({"error 2", "finished"}));
    EXPECT_EQ(notifier.details, QStringList{"4 of 10 presets imported, 6 left out (\"no data\", \"text data\", \"no scope\" and 3 more)"});
}

// None taken, for whatever reason but the limit, is a file the session cannot use.
TEST_F(PresetFileTest, AnElementTheSessionFileGivesNoRowIsSkippedLikeAMalformedOne)
{
    repository->refuseCreation = true;
    QSignalSpy bulk(NotificationCenter::instance(), &NotificationCenter::notifyMaxPresetCountReachedBulk);
    LogCapture logs;
    const QString path = writeArray("two.presets", {element("a"), element("b")});
    EXPECT_FALSE(manager.loadPresets(&notifier, path));
    EXPECT_TRUE(listener.presets.empty());
    EXPECT_EQ(bulk.count(), 0);
    EXPECT_EQ(notifier.events, QStringList({"started", "progress 0", "progress 50", "error 1", "finished"}));
    EXPECT_EQ(notifier.details, QStringList{"none of its 2 presets can be imported"});
    EXPECT_EQ(logs.messages(QtWarningMsg).last(),
              "Unable to load file " + path + " to load presets - none of its 2 presets can be imported");
}

TEST_F(PresetFileTest, AFileWithoutAnArrayOfPresetsIsRefusedWhole)
{
    const QByteArray array = BinaryJson::write(QJsonDocument(QJsonArray{element("a")}));
    // A binary JSON header whose root size is so large that adding the header size to it
    // wraps to a few bytes.
    const QByteArray wrappingRootSize = QByteArray("qbjs", 4) + QByteArray::fromHex("01000000" "f8ffffff")
        + QByteArray(8, '\0');
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* detail;
    } cases[] = {
        {"text.presets", QJsonDocument(QJsonArray{element("a")}).toJson(), "it is not a preset file"},
        {"empty.presets", QByteArray(), "the file is empty"},
        {"truncated.presets", array.left(array.size() - 8), "it is not a preset file"},
        {"object.presets", BinaryJson::write(QJsonDocument(element("a"))), "it is not a preset file"},
        {"noise.presets", QByteArray(64, '\xA5'), "it is not a preset file"},
        {"wrapping-root-size.presets", wrappingRootSize, "it is not a preset file"},
        {"numbers.presets", BinaryJson::write(QJsonDocument(QJsonArray{1, 2, 3})), "it holds no presets"},
        // Qt writes no bytes at all for an empty array.
        {"no-elements.presets", BinaryJson::write(QJsonDocument(QJsonArray())), "the file is empty"},
        {"no-usable-element.presets", BinaryJson::write(QJsonDocument(QJsonArray{QJsonObject{{"name", "a"}}})),
         "it holds no presets"},
    };
    ASSERT_EQ(wrappingRootSize.size(), 20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFileProgressNotifier seen;
        LogCapture logs;
        const QString path = write(c.name, c.bytes);
        EXPECT_FALSE(manager.loadPresets(&seen, path));
        EXPECT_EQ(seen.events, QStringList({"started", "error 1", "finished"}));
        EXPECT_EQ(seen.details, QStringList{c.detail});
        EXPECT_EQ(logs.messages(QtWarningMsg),
                  QStringList{"Unable to load file " + path + " the file is not in corerct format..."});
        EXPECT_TRUE(listener.presets.empty());
    }
}

TEST_F(PresetFileTest, ExportingAndImportingIntoTheSameSessionDoublesThePresets)
{
    storeAndLoad(2);
    ASSERT_TRUE(manager.savePresets(&notifier, url("both.presets"), held()));
    ASSERT_TRUE(manager.loadPresets(&notifier, url("both.presets")));
    ASSERT_EQ(listener.presets.size(), 4u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(listener.presets[i]->name(), listener.presets[i + 2]->name());
        EXPECT_NE(PresetManager::getPresetId(listener.presets[i]), PresetManager::getPresetId(listener.presets[i + 2]));
        EXPECT_EQ(repository->rows.at(PresetManager::getPresetId(listener.presets[i])).data,
                  repository->rows.at(PresetManager::getPresetId(listener.presets[i + 2])).data);
    }
}

// Files a user may pick in the import dialog that are no preset files: each is refused at
// once, nothing is added, and the program (here a child process) neither crashes nor
// hangs. A FIFO, a device and a file larger than any preset file are not read at all.
TEST_F(PresetFileTest, ChosenFilesThatAreNoPresetFilesAreRefusedAtOnceWithoutACrash)
{
    using namespace ChosenFileFixtures;
    const QByteArray exported = BinaryJson::write(QJsonDocument(QJsonArray{element("a")}));
    const QStringList unopened{"error 0"};
    const QStringList malformed{"started", "error 1", "finished"};
    const struct
    {
        const char* name;
        std::function<bool(const QString&)> make;
        QStringList events;
    } cases[] = {
        {"fifo.presets", makeFifo, unopened},
        {"zero.presets", [](const QString& path) { return makeLink(path, "/dev/zero"); }, unopened},
        // A whole export followed by holes up to one byte more than a preset file can have.
        {"huge.presets", [&](const QString& path) { return makeSparse(path, 64 * 1024 * 1024 + 1, exported); },
         unopened},
        {"nested-70000.presets",
         [this](const QString& path) { return !write(qPrintable(QFileInfo(path).fileName()), nestedArrays(70000)).isEmpty(); },
         malformed},
        {"nested-100000.presets",
         [this](const QString& path) { return !write(qPrintable(QFileInfo(path).fileName()), nestedArrays(100000)).isEmpty(); },
         malformed},
        // 40 levels, each referring twice to the one inside: Qt would walk 2^40 arrays.
        {"shared-40.presets",
         [this](const QString& path) { return !write(qPrintable(QFileInfo(path).fileName()), nestedArrays(40, 2)).isEmpty(); },
         malformed},
        // A 26 kB preset whose settings nest 1,100 levels, deeper than JSON text can be read
        // back; the session could store it but never use or export it.
        {"deep-settings.presets",
         [this](const QString& path) {
             QJsonObject deep = element("deep");
             deep["data"] = nestedSettings(1100);
             return !writeArray(qPrintable(QFileInfo(path).fileName()), {deep}).isEmpty();
         },
         malformed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(c.make(path));
        const ChildProcess::Outcome outcome = ChildProcess::run(
            [&] {
                RecordingFileProgressNotifier seen;
                const bool taken = manager.loadPresets(&seen, QUrl::fromLocalFile(path).toString());
                return QStringLiteral("%1 %2 presets: %3")
                    .arg(taken ? "taken" : "refused")
                    .arg(repository->rows.size())
                    .arg(seen.events.join(", "))
                    .toStdString();
            },
            kChildBound);
        ChosenFileFixtures::releaseFifo(path);
        EXPECT_EQ(outcome.status, "exit 0");
        EXPECT_EQ(outcome.answer, QStringLiteral("refused 0 presets: %1").arg(c.events.join(", ")).toStdString());
    }
}

// Preset files of 128 and 256 kB whose root refers thousands of times to one array of numbers
// or one string, and one of 22 kB sharing its arrays on ten levels and a string on the last:
// Qt's reader would copy every reference, into gigabytes and many seconds of the thread. The
// import (in a child process allowed 512 MiB more than it holds) refuses each within a
// second, logging why and telling the user so, its peak memory hardly above where it stood.
TEST_F(PresetFileTest, FilesReferringThousandsOfTimesToOneValueAreRefusedAtOnceInLittleMemory)
{
    using namespace ChosenFileFixtures;
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"arrays-128k.presets", sharedValues(128 << 10, Shared::Array)},
        {"arrays-256k.presets", sharedValues(256 << 10, Shared::Array)},
        {"strings-128k.presets", sharedValues(128 << 10, Shared::String)},
        {"strings-256k.presets", sharedValues(256 << 10, Shared::String)},
        {"deeply-shared.presets", deeplyShared(10, 500, 20000)},
    };
    const QString reason = QStringLiteral("it refers to its arrays, objects or strings so often that it would expand "
                                          "to more than 8388608 entries and string characters");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefusedAtOnce(write(c.name, c.bytes), c.bytes.size(), reason);
    }
}

// 800-byte files, a chain of arrays each referring twice to the one inside, where the sixth
// level's header says object and the values referring to it array, or the other way
// round; and an export one preset of which names its settings an array. Qt's reader goes
// by the values: it would build billions of values from the first two, a freeze of the
// scene and then std::bad_alloc. Each is refused within a second in little memory, the
// user told why; the log line of a file in no readable format stays as it is.
TEST_F(PresetFileTest, FilesNamingAContainerAnotherKindThanItsHeaderAreRefusedAtOnceInLittleMemory)
{
    using namespace ChosenFileFixtures;
    QByteArray retypedExport = BinaryJson::write(QJsonDocument(QJsonArray{element("a")}));
    {
        // The root array's one value refers to the preset's object; the entry of its table
        // keyed "data" (a Latin-1 key after the entry's value) is made an array's.
        uchar* bytes = reinterpret_cast<uchar*>(retypedExport.data());
        const auto word = [bytes](quint32 at) { return qFromLittleEndian<quint32>(bytes + at); };
        const quint32 preset = 8 + (word(8 + word(16)) >> 5);
        quint32 dataEntry = 0;
        for (quint32 index = 0; index < word(preset + 4) >> 1; ++index) {
            const quint32 entry = preset + word(preset + word(preset + 8) + 4 * index);
            if (QByteArray(reinterpret_cast<const char*>(bytes) + entry + 4, 6) == QByteArray("\x04\x00" "data", 6))
                dataEntry = entry;
        }
        ASSERT_NE(dataEntry, 0u);
        ASSERT_EQ(word(dataEntry) & 7u, 5u);
        qToLittleEndian<quint32>((word(dataEntry) & ~7u) | 4u, bytes + dataEntry);
    }
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"object-header.presets", disagreeingChain(31, 5, Disagreement::ObjectHeader)},
        {"object-values.presets", disagreeingChain(31, 5, Disagreement::ObjectValues)},
        {"retyped-settings.presets", retypedExport},
    };
    const QString reason = QStringLiteral("it refers to an array as an object, or to an object as an array");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefusedAtOnce(write(c.name, c.bytes), c.bytes.size(), reason);
    }
    LogCapture logs;
    EXPECT_FALSE(manager.loadPresets(&notifier, write("object-header.presets", cases[0].bytes)));
    EXPECT_EQ(logs.messages(QtWarningMsg).last(),
              "Unable to load file " + url("object-header.presets") + " the file is not in corerct format...");
}

// An element whose settings would not read back once stored as the session stores them
// (JSON text has no NaN) is refused with a warning naming it; the others are imported.
TEST_F(PresetFileTest, SettingsThatCannotBeStoredAndReadBackAreRefusedAtImport)
{
    QJsonObject notANumber = element("nan");
    notANumber["data"] = QJsonObject{{"inputChannel", QJsonObject{{"gain", std::nan("")}}}};
    QJsonObject deepest = element("deepest");
    // As deep as a preset file may nest (64 levels): the file, the preset and 62 levels of
    // settings.
    deepest["data"] = nestedSettings(62);
    LogCapture logs;
    ASSERT_TRUE(manager.loadPresets(&notifier, writeArray("mixed.presets", {element("a"), notANumber, deepest})));
    QStringList names;
    for (IPreset* preset : listener.presets)
        names << preset->name();
    EXPECT_EQ(names, QStringList({"a", "deepest"}));
    for (const auto& row : repository->rows)
        EXPECT_TRUE(QJsonDocument::fromJson(row.second.data).isObject());
    EXPECT_EQ(logs.messages(QtWarningMsg),
              QStringList({"Preset nan of " + url("mixed.presets")
                               + " is not imported: its settings cannot be stored and read back",
                           "Not every preset of file " + url("mixed.presets")
                               + " was loaded - 2 of 3 presets imported, 1 left out (\"nan\")"}));
    EXPECT_EQ(notifier.events.mid(notifier.events.size() - 2), QStringList({"error 2", "finished"}));
}

// Type and creation scope outside their ranges: an unknown type is refused, as nothing
// could use such a preset; an unknown creation scope becomes the whole channel's. Each is
// logged.
TEST_F(PresetFileTest, TypesAndCreationScopesOutsideTheirRangesAreRefusedOrTakenAsTheWholeChannel)
{
    const struct
    {
        const char* name;
        int type;
        int scope;
        bool taken;
        PresetCreationScope stored;
    } cases[] = {
        {"effect", 2, 3, true, PresetCreationScope::Dyn2Scope},
        {"type 3", 3, 0, false, {}},
        {"type -1", -1, 0, false, {}},
        {"type 70", 70, 0, false, {}},
        {"scope 4", 0, 4, true, PresetCreationScope::ChannelScope},
        {"scope -2", 1, -2, true, PresetCreationScope::ChannelScope},
    };
    QJsonArray file;
    for (const auto& c : cases) {
        QJsonObject preset = element(c.name, 0, c.type);
        preset["creationScope"] = c.scope;
        file.append(preset);
    }
    LogCapture logs;
    ASSERT_TRUE(manager.loadPresets(&notifier, writeArray("ranges.presets", file)));
    auto held = listener.presets.begin();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.taken)
            continue;
        ASSERT_NE(held, listener.presets.end());
        EXPECT_EQ((*held)->name(), c.name);
        EXPECT_EQ(static_cast<int>((*held)->type()), c.type);
        EXPECT_EQ((*held)->creationScope(), c.stored);
        EXPECT_EQ(repository->rows.at(PresetManager::getPresetId(*held)).preset.creationScope, c.stored);
        ++held;
    }
    EXPECT_EQ(held, listener.presets.end());
    const QStringList warnings = logs.messages(QtWarningMsg);
    ASSERT_EQ(warnings.size(), 6) << warnings.join('\n').toStdString();
    EXPECT_EQ(warnings[0], "Preset type 3 of " + url("ranges.presets") + " is not imported: its type 3 is no preset type");
    EXPECT_EQ(warnings[3], "Preset scope 4 of " + url("ranges.presets")
                               + " has the creation scope 4 which is none; it is imported for the whole channel");
}

// An export that cannot write every preset it was given says so: with none written the
// file holds nothing and the export fails; with some left out it holds the others, is kept
// (the answer lets the caller bring it onto the medium) and says how many it left. The
// left-out presets are named in the log.
TEST_F(PresetFileTest, AnExportThatWroteNothingOrLessThanMeantIsAFailure)
{
    storeAndLoad(2);
    // Settings an earlier import took, nested deeper than JSON text can be read back.
    repository->rows.at(2).data = QJsonDocument(nestedSettings(1100)).toJson(QJsonDocument::Compact);

    LogCapture logs;
    RecordingFileProgressNotifier none;
    EXPECT_FALSE(manager.savePresets(&none, url("none.presets"), {held()[1]}));
    EXPECT_EQ(none.events, QStringList({"started", "error 3", "finished"}));
    EXPECT_EQ(none.details, QStringList{"none of the presets has settings that can be read"});

    RecordingFileProgressNotifier some;
    EXPECT_TRUE(manager.savePresets(&some, url("some.presets"), held()));
    EXPECT_EQ(some.events, QStringList({"started", "progress 50", "error 2", "finished"}));
    EXPECT_EQ(some.details, QStringList{"1 of 2 presets exported, 1 left out (\"preset 1\") as their settings cannot be read"});
    const QJsonArray written = BinaryJson::read(read("some.presets")).array();
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written.at(0).toObject().value("name").toString(), "preset 0");

    EXPECT_EQ(logs.messages(QtWarningMsg),
              QStringList({"Unable to write file " + url("none.presets")
                               + " to save presets - none of the presets has settings that can be read",
                           "Not every preset was saved to file " + url("some.presets")
                               + " - 1 of 2 presets exported, 1 left out (\"preset 1\") as their settings cannot be read - preset 1"}));
}

// A FIFO chosen as the file to export into: opening it for writing would wait for a reader
// for ever; the export fails at once as a file that cannot be created, in the words an
// import of it uses.
TEST_F(PresetFileTest, AFifoChosenForAnExportIsRefusedAtOnce)
{
    storeAndLoad(1);
    const QString fifo = dir.filePath("export.presets");
    ASSERT_TRUE(ChosenFileFixtures::makeFifo(fifo));
    const ChildProcess::Outcome outcome = ChildProcess::run(
        [&] {
            RecordingFileProgressNotifier seen;
            const bool written = manager.savePresets(&seen, QUrl::fromLocalFile(fifo).toString(), held());
            const bool read = manager.loadPresets(&seen, QUrl::fromLocalFile(fifo).toString());
            return QStringLiteral("%1, %2: %3: %4")
                .arg(written ? "written" : "failed", read ? "read" : "failed", seen.events.join(", "),
                     seen.details.join(", "))
                .toStdString();
        },
        kChildBound);
    EXPECT_EQ(outcome.status, "exit 0");
    EXPECT_EQ(outcome.answer, "failed, failed: error 0, error 0: it is not a regular file, it is not a regular file");
}

// An export into a folder the user may write but not list: the file is written and takes its
// place, and only the flush of the folder after the rename fails (it cannot be opened). The
// export is done and says so, and that only the flush failed; it is no failed export of a file
// that was replaced. Run as "nobody" when the tests run as root, whom no mode stops.
TEST_F(PresetFileTest, AnExportIntoAFolderThatCannotBeListedIsDoneAndSaysOnlyTheFlushFailed)
{
    storeAndLoad(2);
    const QString folder = dir.filePath("unlisted");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath("mine.presets");
    const QByteArray earlier = BinaryJson::write(QJsonDocument(QJsonArray{element("earlier")}));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    constexpr uid_t nobody = 65534;
    const bool root = ::geteuid() == 0;
    if (root) {
        for (const QString& entry : {dir.path(), folder, path})
            ASSERT_EQ(::chown(QFile::encodeName(entry).constData(), nobody, nobody), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0300), 0);
    const QString fileUrl = QUrl::fromLocalFile(path).toString();
    const ChildProcess::Outcome outcome = ChildProcess::run(
        [&] {
            if (root && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
                return std::string("cannot become nobody");
            return exportAndTell(fileUrl);
        },
        kChildBound);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    EXPECT_EQ(outcome.status, "exit 0");
    EXPECT_EQ(outcome.answer, ("written: started, progress 50, finished: \nPresets were saved to file " + fileUrl
                               + " - the file was written; only the flush of its folder failed: Permission denied")
                                  .toStdString());
    const QJsonArray written = BinaryJson::read(read("unlisted/mine.presets")).array();
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written.at(1).toObject().value("name").toString(), "preset 1");
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"mine.presets"});
}
