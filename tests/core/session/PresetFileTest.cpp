#include "tests/support/QStringPrinter.h"

#include "core/console/NotificationCenter.h"
#include "core/session/BinaryJson.h"
#include "core/session/PresetManager.h"
#include "tests/core/session/PresetManagerFixture.h"
#include "tests/support/RecordingFileProgressNotifier.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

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

TEST_F(PresetFileTest, APresetWhoseSettingsAreNoObjectIsLeftOutOfTheFile)
{
    storeAndLoad(3);
    repository->rows.at(2).data = QByteArrayLiteral("[1, 2]");
    ASSERT_TRUE(manager.savePresets(&notifier, url("two.presets"), {held()[0], held()[1], nullptr, held()[2]}));
    EXPECT_EQ(notifier.events, QStringList({"started", "progress 25", "progress 50", "finished"}));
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
    const QStringList lines = logs.messages(QtDebugMsg);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Unable to create file " + missingFolder + " to save presets - ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Unable to open file " + missingFolder + " to load presets - ")) << lines[1].toStdString();
    EXPECT_EQ(repository->rows.size(), 1u);
}

TEST_F(PresetFileTest, AnExportThatCannotBeWrittenWholeIsNoSuccess)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no device that refuses writes";
    storeAndLoad(1);
    LogCapture logs;
    EXPECT_FALSE(manager.savePresets(&notifier, QUrl::fromLocalFile(QStringLiteral("/dev/full")).toString(), held()));
    EXPECT_EQ(notifier.events, QStringList({"started", "error 0", "finished"}));
    EXPECT_EQ(logs.messages(QtWarningMsg).size(), 1);
}

TEST_F(PresetFileTest, AnImportAddsEveryPresetAndReportsEachStepFromZero)
{
    storeAndLoad(1);
    const QString path = writeArray("four.presets", {element("a"), element("b", 257), element("c"), element("d")});
    ASSERT_TRUE(manager.loadPresets(&notifier, path));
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
    EXPECT_EQ(notifier.events, QStringList({"started", "progress 0", "progress 20", "finished"}));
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
                          oddNumbers, element("unknown", 0, 70)};
    repository->refuseCreation = false;
    ASSERT_TRUE(manager.loadPresets(&notifier, writeArray("mixed.presets", file)));

    QStringList names;
    for (IPreset* preset : listener.presets)
        names << preset->name();
    EXPECT_EQ(names, QStringList({"wide", "geq", "odd numbers", "unknown"}));
    EXPECT_EQ(listener.presets[0]->subType(), 4464);
    EXPECT_EQ(listener.presets[1]->type(), PresetType::GraphicEq);
    EXPECT_FALSE(listener.presets[1]->channelPreset());
    EXPECT_EQ(listener.presets[2]->type(), PresetType::Channel);
    EXPECT_EQ(listener.presets[2]->subType(), 0);
    EXPECT_EQ(listener.presets[2]->creationScope(), PresetCreationScope::ChannelScope);
    EXPECT_EQ(static_cast<int>(listener.presets[3]->type()), 70);
    EXPECT_FALSE(listener.presets[3]->channelPreset());
    EXPECT_TRUE(listener.presets[0]->channelPreset());
    EXPECT_EQ(notifier.events.size(), 2 + file.size());
}

TEST_F(PresetFileTest, AnElementTheSessionFileGivesNoRowIsSkippedLikeAMalformedOne)
{
    repository->refuseCreation = true;
    QSignalSpy bulk(NotificationCenter::instance(), &NotificationCenter::notifyMaxPresetCountReachedBulk);
    EXPECT_TRUE(manager.loadPresets(&notifier, writeArray("two.presets", {element("a"), element("b")})));
    EXPECT_TRUE(listener.presets.empty());
    EXPECT_EQ(bulk.count(), 0);
    EXPECT_EQ(notifier.events, QStringList({"started", "progress 0", "progress 50", "finished"}));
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
    } cases[] = {
        {"text.presets", QJsonDocument(QJsonArray{element("a")}).toJson()},
        {"empty.presets", QByteArray()},
        {"truncated.presets", array.left(array.size() - 8)},
        {"object.presets", BinaryJson::write(QJsonDocument(element("a")))},
        {"noise.presets", QByteArray(64, '\xA5')},
        {"wrapping-root-size.presets", wrappingRootSize},
        {"numbers.presets", BinaryJson::write(QJsonDocument(QJsonArray{1, 2, 3}))},
        {"no-elements.presets", BinaryJson::write(QJsonDocument(QJsonArray()))},
        {"no-usable-element.presets", BinaryJson::write(QJsonDocument(QJsonArray{QJsonObject{{"name", "a"}}}))},
    };
    ASSERT_EQ(wrappingRootSize.size(), 20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFileProgressNotifier seen;
        LogCapture logs;
        const QString path = write(c.name, c.bytes);
        EXPECT_FALSE(manager.loadPresets(&seen, path));
        EXPECT_EQ(seen.events, QStringList({"started", "error 1", "finished"}));
        EXPECT_EQ(logs.messages(QtDebugMsg),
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
