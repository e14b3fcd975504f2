/*
 * Checks the two repositories behind the mixer layout: banks, and the placement of channel strips
 * in them. Objects are created through the repository, which queues one INSERT, and later changes
 * go through the object's own setters, which queue further writes. The tests count the queued
 * statements to show that equal values and unknown banks cause none. For strips, a provider can
 * fill in the placement, and the count it takes shows that this happens before the strip is
 * stored.
 */
#include "database/session/IBankData.h"
#include "database/session/IUiChannelData.h"
#include "database/session/IUiChannelDataProvider.h"
#include "database/session/SqlBankRepository.h"
#include "database/session/SqlUiChannelRepository.h"
#include "database/sqlite/IdentityProvider.h"

#include "tests/database/session/SessionTableFixture.h"

using namespace Kestrune::Database;
using KestruneCore::ChannelType;
using KestruneDatabase::IBankData;
using KestruneDatabase::IUiChannelData;

namespace {

const std::string kBankInsert = "INSERT INTO UiBanks (id, bankNumber, bankIndex, name, masterBank) VALUES (:id, "
                                ":bankNumber, :bankIndex, :name, :masterBank)";
const std::string kBankDelete = "DELETE FROM UiBanks WHERE bankNumber = :bankNumber";

// Places every new strip in bank 2 and notes how many statements were queued by then.
class PlacingProvider : public KestruneDatabase::IUiChannelDataProvider
{
public:
    explicit PlacingProvider(RecordingSessionDatabase& database)
        : m_database(database)
    {
    }

    void setChannelDataMode(KestruneDatabase::ChannelDataProvideMode) override {}
    // Runs while the repository creates a strip. The count is taken before the setters, so it
    // covers just what was queued ahead of this call.
    void setValues(IUiChannelData* data) override
    {
        statementsBefore = m_database.statements().size();
        data->setAssignedBankNumber(2);
        data->setIndexInBank(5);
    }

    // Starts at a count the test does not expect, so a provider that was never called fails the
    // check for 1.
    std::size_t statementsBefore = 99;

private:
    RecordingSessionDatabase& m_database;
};

class SqlLayoutRepositoriesTest : public SessionTableFixture
{
protected:
    KestruneDatabase::SqlBankRepository banks{&database, std::make_unique<IdentityProvider>("UiBanks", &database)};
    KestruneDatabase::SqlUiChannelRepository channels{&database,
                                                      std::make_unique<IdentityProvider>("UiChannels", &database)};
};

TEST_F(SqlLayoutRepositoriesTest, BanksListMastersFirstThenByIndex)
{
    openSession("session.db", "INSERT INTO UiBanks (id, bankNumber, bankIndex, name, masterBank) VALUES "
                              "(1, 10, 2, 'Drums', 0), (2, 11, 0, 'Master', 1), (3, 12, 1, 'Vocals', 0);");
    std::vector<QString> names;
    for (const auto& bank : banks.loadAllBankDatas())
        names.push_back(bank.lock()->name());
    // Bank 11 leads as the master. The others follow by bankIndex, 1 for Vocals and 2 for Drums,
    // and not in the order of their ids.
    EXPECT_EQ(names, (std::vector<QString>{"Master", "Vocals", "Drums"}));

    // The index comes first and the number second: 3 is bound to :bankIndex and 4 to :bankNumber.
    // The id is 4 too, but because the stored rows end at 3.
    const std::shared_ptr<IBankData> created = banks.createBankData(3, 4, "", false).lock();
    ASSERT_TRUE(created);
    const auto inserts = database.statements(kBankInsert);
    ASSERT_EQ(inserts.size(), 1u);
    // Rows given to openSession run directly in the file and are not recorded, so the total is
    // this INSERT alone.
    EXPECT_EQ(database.statements().size(), 1u);
    EXPECT_EQ(inserts.front().value(":id").toULongLong(), 4u);
    EXPECT_EQ(inserts.front().value(":bankIndex").toInt(), 3);
    EXPECT_EQ(inserts.front().value(":bankNumber").toInt(), 4);
    EXPECT_EQ(inserts.front().value(":name").toString(), "");
    EXPECT_FALSE(inserts.front().value(":masterBank").toBool());

    created->setName("Keys");
    created->setName("Keys");
    // The INSERT and the first setName make two; the second call passes an equal name and queues
    // nothing.
    EXPECT_EQ(database.statements().size(), 2u);
    EXPECT_EQ(column<QString>("SELECT name FROM UiBanks WHERE bankNumber = 4", "name"), std::vector<QString>{"Keys"});
}

TEST_F(SqlLayoutRepositoriesTest, OnlyABankThatExistsIsRemoved)
{
    openSession("session.db", "INSERT INTO UiBanks (id, bankNumber, bankIndex) VALUES (1, 10, 0), (2, 11, 1);");
    std::weak_ptr<IBankData> first = banks.loadAllBankDatas().at(0);
    banks.removeBank(99);
    EXPECT_TRUE(database.statements().empty());

    // Banks are removed by number, not by id: this one has number 10 and id 1.
    banks.removeBank(10);
    const auto deletes = database.statements(kBankDelete);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes.front().value(":bankNumber").toInt(), 10);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(banks.loadAllBankDatas().size(), 1u);
    EXPECT_EQ(column<int>("SELECT bankNumber FROM UiBanks", "bankNumber"), std::vector<int>{11});
}

TEST_F(SqlLayoutRepositoriesTest, StripPlacementsStartUnplacedAndTheProviderFillsThemBeforeTheyAreStored)
{
    openSession();
    EXPECT_FALSE(channels.hasSavedData());

    const std::shared_ptr<IUiChannelData> master = channels.createChannelData(25, ChannelType::Master, nullptr).lock();
    ASSERT_TRUE(master);
    // Without a provider, a new strip keeps -1 for its index, pin and bank, which stands for
    // unplaced.
    EXPECT_EQ(master->indexInBank(), -1);
    EXPECT_EQ(master->pinnedIndex(), -1);
    EXPECT_EQ(master->assignedBankNumber(), -1);
    EXPECT_TRUE(channels.hasSavedData());

    PlacingProvider provider(database);
    const std::shared_ptr<IUiChannelData> input = channels.createChannelData(3, ChannelType::Input, &provider).lock();
    // The one statement is the INSERT of the master strip; that of the input strip is not queued
    // yet when the provider runs.
    EXPECT_EQ(provider.statementsBefore, 1u);
    // The provider's setters add no statement of their own: the placement travels in the strip's
    // single INSERT.
    EXPECT_EQ(database.statements().size(), 2u);
    EXPECT_EQ(database.statements().back().value(":assignedBankNumber").toInt(), 2);
    EXPECT_EQ(channels.loadChannelData(3, ChannelType::Input).lock(), input);
    // A strip is found by number and type together, so number 3 as a bus is unknown.
    EXPECT_TRUE(channels.loadChannelData(3, ChannelType::Bus).expired());

    // From here on the strip is stored, so a setter writes through and queues the third statement.
    input->setPinnedIndex(1);
    EXPECT_EQ(database.statements().size(), 3u);
    closeSession();
    // Uses the same default name and so opens the file just closed. The values below are read from
    // it, not from the object still held in input.
    openSession();
    EXPECT_TRUE(channels.hasSavedData());
    const std::shared_ptr<IUiChannelData> stored = channels.loadChannelData(3, ChannelType::Input).lock();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->assignedBankNumber(), 2);
    EXPECT_EQ(stored->indexInBank(), 5);
    EXPECT_EQ(stored->pinnedIndex(), 1);
}

} // namespace
