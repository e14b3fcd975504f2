#include "database/sqlite/SqLiteDatabase.h"
#include "tests/support/OpenableSqlWorker.h"
#include "tests/support/TemporaryHome.h"
#include "tests/ui/layout/ChannelAssignerFixture.h"
#include "tests/ui/layout/StoredLayout.h"

#include <string>

using KestruneCore::ChannelType;
using UserInterface::Channel;

namespace {

// The database worker whose open file a test can change behind the repositories' backs.
class EditableWorker : public OpenableSqlWorker
{
public:
    void executeInFile(const std::string& sql)
    {
        queueJob([this, sql] {
            flushStatements();
            database()->execute(sql);
        }).get();
    }
};

// The assigner over the real layout stores and database worker, on the working file of a
// temporary home.
class ChannelAssignerStorageTest : public ChannelAssignerFixture
{
protected:
    ChannelAssignerStorageTest()
    {
        assigner = makeAssigner(layout.bankStore, layout.channelStore);
        worker.start();
        worker.open(true).get();
    }

    ~ChannelAssignerStorageTest() override
    {
        // The stores hear the last close while they still live.
        worker.stop();
        worker.wait();
    }


    void reload()
    {
        startLoading();
        worker.open(false).get();
        assigner->assignChannels();
    }

    TemporaryHome home;
    EditableWorker worker;
    StoredLayout layout{&worker};
    UserInterface::ChannelAssigner* assigner = nullptr;
};

TEST_F(ChannelAssignerStorageTest, TheFirstLoadStoresTheDefaultLayoutAndAReloadTakesTheStoredOne)
{
    assigner->assignChannels();

    EXPECT_EQ(layout.rowCount("UiBanks"), 12);
    EXPECT_EQ(layout.rowCount("UiChannels"), channels->count());
    EXPECT_EQ(shownAt(strip(ChannelType::Input, 37)), Place(3, 6));

    // The user's changes, and a strip whose record the file has lost.
    Channel* input3 = banks.bankAt(0)->removeRow(2);
    Channel* input7 = strip(ChannelType::Input, 7);
    console->pinnedChannels()->appendRow(input7);
    banks.bankAt(4)->setName("Vocals");
    worker.executeInFile("DELETE FROM UiChannels WHERE channelNumber = 5 AND channelType = 0");

    reload();

    EXPECT_EQ(layout.rowCount("UiBanks"), 12);
    EXPECT_EQ(layout.rowCount("UiChannels"), channels->count());
    EXPECT_EQ(banks.bankAt(4)->name(), "Vocals");
    Channel* input5 = strip(ChannelType::Input, 5);
    EXPECT_EQ(storedPlace(input5), Place(-1, -1));
    EXPECT_EQ(input5->pinnedIndex(), -1);
    EXPECT_EQ(console->unusedChannels()->channels(), (QList<Channel*>{input3, input5}));
    EXPECT_EQ(console->pinnedChannels()->channels(), QList<Channel*>{input7});
    EXPECT_EQ(input7->pinnedIndex(), 0);
    EXPECT_EQ(shownAt(input7), Place(0, 6));
    EXPECT_EQ(shownAt(strip(ChannelType::Master, MasterNumber)), Place(11, 9));

    // What this load changed is in the file for the next one.
    reload();
    EXPECT_EQ(console->unusedChannels()->channels(), (QList<Channel*>{input3, input5}));
    EXPECT_EQ(console->pinnedChannels()->channels(), QList<Channel*>{input7});
    EXPECT_EQ(layout.rowCount("UiChannels"), channels->count());
}

} // namespace
