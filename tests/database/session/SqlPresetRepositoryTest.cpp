/*
 * Checks that presets are stored, listed, read, updated and removed, and what callers get when
 * there is no file. The descriptive fields and the data are read separately, through
 * loadAllPresets and loadPresetData. The repository acts on an open file only after it has been
 * registered as an observer, which these tests do themselves before opening one. Failure is
 * reported by an id of 0 or an empty result, with the cause of a failed read in the log.
 */
#include "database/session/SqlPresetRepository.h"
#include "database/sqlite/IdentityProvider.h"

#include "tests/database/session/SessionTableFixture.h"
#include "tests/support/LogCapture.h"

using namespace Kestrune::Database;
using Kestrune::Core::PresetCreationScope;
using Kestrune::Core::PresetData;
using Kestrune::Core::PresetType;

namespace {

const std::string kInsert = "INSERT INTO Preset(id, type, subType, creationScope, name, presetGroup, notes, data) "
                            "VALUES(:id, :type, :subType, :creationScope, :name, :presetGroup, :notes, :data)";

PresetData vocalPreset()
{
    PresetData preset;
    preset.type = PresetType::Channel;
    preset.subType = 257;
    preset.creationScope = PresetCreationScope::EqualiserScope;
    preset.name = "Lead vocal";
    preset.group = "Vocals";
    preset.notes = "Warm";
    return preset;
}

class SqlPresetRepositoryTest : public SessionTableFixture
{
protected:
    SqlPresetRepository repository{&database, std::make_unique<IdentityProvider>("Preset", &database)};
};

TEST_F(SqlPresetRepositoryTest, TheRootRegistersTheRepositoryItsConstructorDoesNot)
{
    openSession();
    // A file is open, but the repository was never told, so nothing is queued.
    repository.createPreset(vocalPreset(), "{}");
    EXPECT_TRUE(database.statements().empty());
    closeSession();

    // Registered while no file is open, so that it hears the next one open.
    database.registerObserver(&repository);
    openSession();
    EXPECT_NE(repository.createPreset(vocalPreset(), "{}"), 0u);
    EXPECT_EQ(database.statements(kInsert).size(), 1u);
    EXPECT_EQ(column<QString>("SELECT name FROM Preset", "name"), std::vector<QString>{"Lead vocal"});
}

TEST_F(SqlPresetRepositoryTest, PresetsAreStoredListedReadUpdatedAndRemoved)
{
    database.registerObserver(&repository);
    openSession("session.db", "INSERT INTO Preset (id, type, name) VALUES (4, 2, 'Hall');");
    // The length covers 19 bytes of JSON, a zero byte and 4 bytes of tail, 24 in all, so data cut
    // at the zero byte would not compare equal.
    const QByteArray data("{\"inputChannel\":{}}\0tail", 24);
    const quint64 id = repository.createPreset(vocalPreset(), data);
    // The stored preset has id 4, so the new one gets 5.
    EXPECT_EQ(id, 5u);
    const auto inserts = database.statements(kInsert);
    ASSERT_EQ(inserts.size(), 1u);
    EXPECT_EQ(inserts.front().value(":subType").toInt(), 257);
    EXPECT_EQ(inserts.front().value(":creationScope").toInt(), 1);
    EXPECT_EQ(inserts.front().value(":presetGroup").toString(), "Vocals");
    EXPECT_EQ(inserts.front().value(":data").toByteArray(), data);

    std::map<quint64, PresetData> presets = repository.loadAllPresets();
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets.at(4).type, PresetType::Effect);
    EXPECT_EQ(presets.at(5).name, "Lead vocal");
    EXPECT_EQ(presets.at(5).notes, "Warm");
    EXPECT_EQ(repository.loadPresetData(5), data);
    EXPECT_TRUE(repository.loadPresetData(999).isEmpty());

    PresetData renamed = vocalPreset();
    // Changed along with the name to show that update leaves the type alone: preset 5 is renamed
    // but remains a Channel preset, and its data is untouched.
    renamed.type = PresetType::GraphicEq;
    renamed.name = "Backing vocal";
    EXPECT_TRUE(repository.update(5, renamed));
    presets = repository.loadAllPresets();
    EXPECT_EQ(presets.at(5).name, "Backing vocal");
    EXPECT_EQ(presets.at(5).type, PresetType::Channel);
    EXPECT_EQ(repository.loadPresetData(5), data);

    repository.removePreset(4);
    EXPECT_EQ(repository.loadAllPresets().count(4), 0u);
}

TEST_F(SqlPresetRepositoryTest, FailedReadsAreLoggedAndAnswerEmpty)
{
    LogCapture log;
    EXPECT_TRUE(repository.loadAllPresets().empty());
    EXPECT_TRUE(repository.loadPresetData(3).isEmpty());
    // An id of 0 tells the caller that nothing was stored.
    EXPECT_EQ(repository.createPreset(vocalPreset(), "{}"), 0u);
    const QString notOpen = "Unable to execute the load command as the database is not open.";
    EXPECT_TRUE(log.contains(QtCriticalMsg, "Unable to load presets. Exception was: " + notOpen));
    EXPECT_TRUE(log.contains(QtCriticalMsg, "Unable to load data for preset with id: 3. Exception was: " + notOpen));
}

} // namespace
