/*
 * Checks what LayoutController reports in plug-in terms: the counts of screens and banks, the
 * strip at a given bank and position, and the selected snapshot. The fixture is itself the
 * IConsole that the controller asks, so a test changes the answers by adding to the bank list or
 * assigning the master pointer. Since the controller is built once and queried after each change,
 * the tests also show that it reads current state and keeps no copy.
 */
#include "tests/support/FakeChannel.h"
#include "tests/support/MemoryBankData.h"
#include "tests/support/MemoryUiChannelData.h"
#include "tests/support/ui/FakeConsoleSettings.h"
#include "ui/layout/ChannelBank.h"
#include "ui/layout/ConsoleBanks.h"
#include "ui/layout/IConsole.h"
#include "ui/layout/LayoutController.h"
#include "ui/layout/UiSharedViewState.h"
#include "ui/strip/Channel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Kestrune::UI::LayoutChannelReference;
using Kestrune::UI::LayoutController;
using UserInterface::Channel;
using UserInterface::ChannelBank;

namespace {

// A strip whose kind the test chooses, as bus strips answer aux or group by their mode.
class KindStrip : public Channel
{
public:
    KindStrip(KestruneCore::IChannel* core, KestruneTypes::StripType kind)
        : Channel(core, nullptr)
        , kind(kind)
    {
    }
    KestruneTypes::StripType type() const override { return kind; }

    // Read on each call of type(), so a test can turn a placed strip into another kind without
    // inserting it again.
    KestruneTypes::StripType kind;
};

class LayoutControllerTest : public ::testing::Test, public Kestrune::UI::IConsole
{
protected:
    UserInterface::ConsoleBanks* banks() const override { return bankList.get(); }
    ChannelBank* masterBank() const override { return master; }

    // Only creates the bank; to be found by the controller it must be added to the bank list or
    // assigned to master.
    ChannelBank* makeBank(quint16 number)
    {
        m_bankRecords.push_back(std::make_shared<MemoryBankData>(number, 0));
        m_banks.push_back(std::make_unique<ChannelBank>(m_bankRecords.back(), 10));
        return m_banks.back().get();
    }
    // Gives the strip its core channel and its record before inserting it. The core is a bus
    // whatever kind is asked for, so the kind the controller reports can only come from the
    // strip's own type(). A refused insertion fails the test but still returns the strip.
    KindStrip* place(ChannelBank* bank, int position, KestruneTypes::StripType kind, quint16 number)
    {
        m_cores.push_back(std::make_unique<FakeChannel>(number, number, KestruneCore::ChannelType::Bus, "strip"));
        m_strips.push_back(std::make_unique<KindStrip>(m_cores.back().get(), kind));
        m_channelRecords.push_back(std::make_shared<MemoryUiChannelData>(number, KestruneCore::ChannelType::Bus));
        m_strips.back()->setData(m_channelRecords.back());
        EXPECT_TRUE(bank->insertRow(position, m_strips.back().get()));
        return m_strips.back().get();
    }
    // Kind 0 with number 0 is how the controller says that there is no channel.
    static void expectReference(const LayoutChannelReference& reference, std::int32_t kind, quint16 number)
    {
        EXPECT_EQ(reference.kind, kind);
        EXPECT_EQ(reference.number, number);
    }

    std::unique_ptr<UserInterface::ConsoleBanks> bankList = std::make_unique<UserInterface::ConsoleBanks>();
    ChannelBank* master = nullptr;
    FakeConsoleSettings settings;
    Kestrune::UI::UiSharedViewState viewState;
    LayoutController controller{&settings, this, &viewState};

private:
    std::vector<std::shared_ptr<MemoryBankData>> m_bankRecords;
    std::vector<std::unique_ptr<ChannelBank>> m_banks;
    std::vector<std::unique_ptr<FakeChannel>> m_cores;
    std::vector<std::shared_ptr<MemoryUiChannelData>> m_channelRecords;
    // Declared last and so destroyed first, before the records and the core channels the strips
    // were built on.
    std::vector<std::unique_ptr<KindStrip>> m_strips;
};

TEST(ConvertToPluginTypeTest, GivesThePluginKindOfEveryStripTypeAndNoneForTheRest)
{
    // Pairs of strip type and expected plug-in kind: type 6 gives 2 while 5 gives 3, so the kinds
    // do not follow the order of the types. Kind 0 means none, also for 42, which tests a value
    // far outside the others.
    const std::pair<int, std::int32_t> kinds[] = {{3, 1}, {6, 2}, {5, 3}, {4, 4}, {7, 5}, {8, 6},
                                                  {9, 7}, {1, 0}, {2, 0}, {10, 0}, {0, 0}, {42, 0}};
    for (const auto& [type, kind] : kinds)
        EXPECT_EQ(Kestrune::UI::convertToPluginType(static_cast<KestruneTypes::StripType>(type)), kind) << type;
}

TEST_F(LayoutControllerTest, CountsComeFromTheSettingsAndTheBankListWithoutTheMaster)
{
    EXPECT_EQ(controller.numberOfScreens(), 2);
    settings.type = Kestrune::UI::IConsoleSettings::QuorvelM60;
    EXPECT_EQ(controller.numberOfScreens(), 3);
    EXPECT_EQ(controller.channelsPerBank(), 10);
    // Without a master bank the id is 65535, the highest 16-bit value, which cannot be mistaken
    // for row 0.
    EXPECT_EQ(controller.masterBankId(), 65535);
    EXPECT_EQ(controller.numberOfBanks(), 0);

    for (quint16 number = 0; number < 3; ++number)
        bankList->add(makeBank(number));
    // Not added to the list, so the count stays at 3. The id reported is the bank index 22, not
    // the record's number 7.
    master = makeBank(7);
    master->setBankIndex(22);
    EXPECT_EQ(controller.numberOfBanks(), 3);
    EXPECT_EQ(controller.masterBankId(), 22);
}

TEST_F(LayoutControllerTest, ChannelLooksInTheMasterBankFirstThenInTheBankList)
{
    ChannelBank* masterCandidate = makeBank(7);
    Channel* inMaster = place(masterCandidate, 9, KestruneTypes::StripTypeInput, 31);
    masterCandidate->setBankIndex(22);

    // Without a master bank, index 22 is simply no bank.
    expectReference(controller.channel(22, 9), 0, 0);
    // The same query now finds the strip at position 9, while the empty position 8 still reads as
    // no channel.
    master = masterCandidate;
    expectReference(controller.channel(22, 9), 1, inMaster->channelNumber());
    expectReference(controller.channel(22, 8), 0, 0);

    for (quint16 number = 0; number < 4; ++number)
        bankList->add(makeBank(number));
    // Bank 3 is the last of four listed banks, so index 9 further down lies past the end and gives
    // no channel.
    KindStrip* bus = place(bankList->bankAt(3), 0, KestruneTypes::StripTypeAux, 5);
    expectReference(controller.channel(3, 0), 2, 5);
    bus->kind = KestruneTypes::StripTypeGroup;
    expectReference(controller.channel(3, 0), 3, 5);
    expectReference(controller.channel(3, 1), 0, 0);
    expectReference(controller.channel(9, 0), 0, 0);

    // A strip of a type plug-ins do not know reads as no channel, number included.
    bus->kind = KestruneTypes::StripTypeEmpty;
    expectReference(controller.channel(3, 0), 0, 0);
}

TEST_F(LayoutControllerTest, TheSelectedSnapshotIsTheViewStatesCutToSixteenBits)
{
    EXPECT_EQ(controller.selectedSnapshot(), 0);
    // Cut to sixteen bits, -1 becomes 65535; the view state itself keeps the signed value.
    viewState.setSelectedSnapshot(-1);
    EXPECT_EQ(controller.selectedSnapshot(), 65535);
    controller.setSelectedSnapshot(6);
    EXPECT_EQ(viewState.selectedSnapshot(), 6);
    EXPECT_EQ(controller.selectedSnapshot(), 6);
}

} // namespace
