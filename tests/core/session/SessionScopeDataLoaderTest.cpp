/*
 * Runs one `loadAllSessionScopes` call over fake repositories and checks which scope records were
 * asked for, in what order, and where they ended up. The repositories log their queries and hold
 * the records, so a test can compare the query lists and then change a scope and look at its
 * record. Signal logs are attached before the load because the load itself sends the signals they
 * count. Each test calls the loader once on the session that the shared fixture provides.
 */
#include "tests/core/session/SessionFixture.h"

#include "core/console/IChannel.h"
#include "core/session/IChannelLoadScope.h"
#include "core/session/IGlobalScope.h"
#include "core/session/SessionScopeDataLoader.h"
#include "tests/support/FakeChannelScopeRepository.h"
#include "tests/support/FakeScopeRepository.h"
#include "tests/support/SignalLog.h"

#include <gtest/gtest.h>

using KestruneCore::ChannelType;
using KestruneCore::IChannel;
using KestruneCore::ScopeChannelType;
using KestruneCore::ScopeObjectType;

namespace {

// Members are initialised in declaration order, so both repositories must stay above the loader,
// whose initialiser reads them.
class SessionScopeDataLoaderTest : public SessionFixture
{
protected:
    std::shared_ptr<FakeChannelScopeRepository> channelScopes = std::make_shared<FakeChannelScopeRepository>();
    std::shared_ptr<FakeScopeRepository> objectScopes = std::make_shared<FakeScopeRepository>();
    KestruneCore::SessionScopeDataLoader loader{channelScopes, objectScopes};
};

// The cast relies on both enums giving the same number to the same kind of channel. Renumbering
// one of them alone would break the expected keys below.
ScopeChannelType kindOf(const IChannel* channel)
{
    return static_cast<ScopeChannelType>(channel->channelType());
}

} // namespace

TEST_F(SessionScopeDataLoaderTest, GlobalRecordsGoToTheGlobalScopeInOrder)
{
    KestruneCore::IGlobalScope* global = session->globalScope();
    SignalLog globalLog(global);
    SignalLog inputLog(global->inputChannelLoadScope());

    loader.loadAllSessionScopes(session);

    // Whole vectors are compared, so a missing, repeated or reordered query fails. The master has
    // no query of its own here; it shares one with the group buses.
    EXPECT_EQ(channelScopes->globalQueries,
              (std::vector<ScopeChannelType>{ScopeChannelType::Input, ScopeChannelType::AuxBuses,
                                             ScopeChannelType::GroupBusesAndMaster, ScopeChannelType::Matrix,
                                             ScopeChannelType::ControlGroup}));
    EXPECT_EQ(objectScopes->globalQueries,
              (std::vector<ScopeObjectType>{ScopeObjectType::GraphicEqualisers, ScopeObjectType::Effects,
                                            ScopeObjectType::MatrixInputs, ScopeObjectType::SenderSockets,
                                            ScopeObjectType::Crossfades, ScopeObjectType::Automixer,
                                            ScopeObjectType::ControlGroupNames}));
    EXPECT_EQ(globalLog.names.size(), 7);
    EXPECT_EQ(inputLog.names.size(), 21);

    // Every switch and flag reads true over new records, and each scope writes its own record.
    EXPECT_TRUE(global->crossfadesEnabled());
    // Turning the global switch off must leave the enabled value in the Crossfades record alone.
    global->setCrossfadesEnabled(false);
    EXPECT_TRUE(objectScopes->globals.at(ScopeObjectType::Crossfades)->enabled);
    // The flag set through the scope shows up in the repository's record, so the scope writes to
    // that object and not to a private copy.
    global->auxChannelLoadScope()->setLoadBusModeData(false);
    EXPECT_FALSE(channelScopes->globals.at(ScopeChannelType::AuxBuses)->flags[FakeChannelLoadScopeData::BusModeData]);
}

TEST_F(SessionScopeDataLoaderTest, ChannelSafesAreAttachedMasterFirst)
{
    // This order is the contract: master, inputs, buses, matrices, control groups. Solo channels
    // are left out on purpose.
    std::vector<IChannel*> expectedChannels{session->masterChannel()};
    expectedChannels.insert(expectedChannels.end(), session->inputChannels().begin(), session->inputChannels().end());
    expectedChannels.insert(expectedChannels.end(), session->busChannels().begin(), session->busChannels().end());
    expectedChannels.insert(expectedChannels.end(), session->matrixChannels().begin(),
                            session->matrixChannels().end());
    expectedChannels.insert(expectedChannels.end(), session->controlGroupChannels().begin(),
                            session->controlGroupChannels().end());
    std::vector<FakeChannelScopeRepository::Key> expected;
    std::vector<std::unique_ptr<SignalLog>> logs;
    for (IChannel* channel : expectedChannels) {
        expected.push_back({kindOf(channel), channel->channelNumber()});
        // The log must exist before the load, or the signals sent while the safe is attached would
        // be missed.
        logs.push_back(std::make_unique<SignalLog>(channel->channelLoadScope()));
    }

    loader.loadAllSessionScopes(session);

    EXPECT_EQ(channelScopes->safeQueries, expected);
    EXPECT_EQ(expected.front().first, ScopeChannelType::Master);
    for (size_t i = 0; i < logs.size(); ++i)
        EXPECT_EQ(logs[i]->names.size(), 21) << "channel " << i;
    for (const auto& key : channelScopes->safeQueries)
        EXPECT_NE(key.first, ScopeChannelType::Other) << "solo channels get no safe";
}

TEST_F(SessionScopeDataLoaderTest, MatrixInputsTakeTheirStoredSafe)
{
    const auto& inputs = session->matrixInputs();
    ASSERT_GE(inputs.size(), 2u);
    // Only the second input gets a stored safe, keyed by type and input number. The first has none
    // and must read false after the load.
    objectScopes->safes[{ScopeObjectType::MatrixInputs, inputs[1]->inputNumber()}] =
        std::make_shared<FakeLoadScope>(KestruneCore::ScopeType::Safe, ScopeObjectType::MatrixInputs, true);

    loader.loadAllSessionScopes(session);

    EXPECT_FALSE(inputs[0]->safeEnabled());
    EXPECT_TRUE(inputs[1]->safeEnabled());
    // Other object types may be queried for safes too, so only the matrix input keys are counted:
    // one for each input, stored or not.
    EXPECT_EQ(std::count_if(objectScopes->safeQueries.begin(), objectScopes->safeQueries.end(),
                            [](const auto& key) { return key.first == ScopeObjectType::MatrixInputs; }),
              static_cast<long>(inputs.size()));
}
