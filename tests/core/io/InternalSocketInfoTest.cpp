/*
 * Checks the two classes that answer questions about an internal socket: its hardware id, number,
 * name, engine type and whether recall may touch it. InternalSocketInfo answers from values fixed
 * at construction, whereas ChannelInternalSocketInfo reads them from the channel bound with
 * setChannel and gives neutral answers while none is bound. Recall questions go to a scope
 * manager, to a caller's fallback or to neither, depending on the socket type.
 * RecordingScopeManager notes each question as text and Fallback counts its calls, so the tests
 * can tell who was asked.
 */
#include "core/io/ChannelInternalSocketInfo.h"
#include "core/io/InternalSocketInfo.h"
#include "tests/support/FakeChannel.h"
#include "tests/support/RecordingScopeManager.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using EMS::ConsoleMessage;
using Kestrune::Core::InternalSocketType;
using Kestrune::Core::SocketMode;
using KestruneCore::ChannelInternalSocketInfo;
using KestruneCore::ChannelType;
using KestruneCore::InternalSocketInfo;

namespace {

// Cast from a plain number to reach the answers given for types that have no rule of their own.
constexpr InternalSocketType BeyondLastType = static_cast<InternalSocketType>(14);

// A fallback that notes it was asked and answers `answer`.
struct Fallback
{
    bool answer = true;
    int calls = 0;
    // The returned function captures this object by pointer. The Fallback must outlive it, and a
    // later change to answer is seen by functions already handed out.
    std::function<bool()> function()
    {
        return [this] {
            ++calls;
            return answer;
        };
    }
};

TEST(InternalSocketInfoTest, HardwareIdsLieInOneRangePerRole)
{
    struct Case
    {
        InternalSocketType type;
        quint16 engineId;
        SocketMode mode;
        quint16 id;
    };
    // The id is a base for the role plus the engine id: GraphicEq 4 gives 30000 + 4 and
    // MatrixInput 9 gives 30300 + 9. The mode makes a difference for Solo, whose Right leg follows
    // its Left, but not for GraphicEq. Types without a range here, such as ChannelInput, give 0.
    // In the last row 30000 + 40000 is 70000, which wraps to 4464.
    const Case cases[] = {
        {InternalSocketType::GraphicEq, 4, SocketMode::Left, 30004},
        {InternalSocketType::GraphicEq, 4, SocketMode::Right, 30004},
        {InternalSocketType::Solo, 1, SocketMode::Left, 30192},
        {InternalSocketType::Solo, 1, SocketMode::Right, 30193},
        {InternalSocketType::SpectrumAnalyzer, 0, SocketMode::Mono, 30200},
        {InternalSocketType::MatrixInput, 9, SocketMode::Mono, 30309},
        {InternalSocketType::SignalGenerator, 8, SocketMode::Mono, 30408},
        {InternalSocketType::ChannelInput, 4, SocketMode::Mono, 0},
        {InternalSocketType::Effect, 4, SocketMode::Mono, 0},
        {BeyondLastType, 4, SocketMode::Mono, 0},
        // Cut to 16 bits.
        {InternalSocketType::GraphicEq, 40000, SocketMode::Mono, quint16(70000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << "/" << c.engineId << "/" << int(c.mode));
        // The ids need no scope manager, so null is enough here.
        InternalSocketInfo info(c.engineId, "GEQ", 2, nullptr);
        EXPECT_EQ(info.socketHardwareId(c.type, c.mode), c.id);
    }
}

TEST(InternalSocketInfoTest, AnswersItsFixedValuesAndEngineTypes)
{
    InternalSocketInfo info(7, "Analyser", 3, nullptr);
    EXPECT_EQ(info.socketEngineId(), 7);
    EXPECT_EQ(info.socketNumber(), 3);
    // The name is the same whichever socket type is asked for.
    EXPECT_EQ(info.name(InternalSocketType::SpectrumAnalyzer), "Analyser");
    EXPECT_EQ(info.name(InternalSocketType::ChannelOutput), "Analyser");

    EXPECT_EQ(info.socketEngineType(InternalSocketType::GraphicEq), ConsoleMessage::GraphicEqMessage);
    EXPECT_EQ(info.socketEngineType(InternalSocketType::SpectrumAnalyzer), ConsoleMessage::AnalyserMessage);
    EXPECT_EQ(info.socketEngineType(InternalSocketType::MatrixInput), ConsoleMessage::MatrixInputMessage);
    // Types without an engine message of their own fall back to SystemMessage, including the value
    // beyond the enum.
    for (InternalSocketType other : {InternalSocketType::Solo, InternalSocketType::SignalGenerator,
                                     InternalSocketType::ChannelInput, BeyondLastType})
        EXPECT_EQ(info.socketEngineType(other), ConsoleMessage::SystemMessage) << int(other);
}

TEST(InternalSocketInfoTest, OnlyMatrixInputsAskTheirRecallScope)
{
    auto scopes = std::make_shared<RecordingScopeManager>();
    scopes->answer = false;
    InternalSocketInfo info(2, "Matrix 3", 3, scopes);
    Fallback fallback;

    EXPECT_FALSE(info.dataloadingIsEnabledFor(InternalSocketType::MatrixInput, 42, fallback.function()));
    // The scope is asked with the socket number 3, not the engine id 2. The 42 is passed through
    // unchanged.
    EXPECT_EQ(scopes->calls, QStringList{"matrixInput(3, 42)"});
    EXPECT_EQ(fallback.calls, 0);

    // Other types take the fallback's answer as it is, so both values are tried.
    fallback.answer = false;
    EXPECT_FALSE(info.dataloadingIsEnabledFor(InternalSocketType::GraphicEq, 42, fallback.function()));
    fallback.answer = true;
    EXPECT_TRUE(info.dataloadingIsEnabledFor(InternalSocketType::GraphicEq, 42, fallback.function()));
    EXPECT_EQ(fallback.calls, 2);

    // Routing is allowed even though the scope manager would answer false. The call count stays at
    // 1, so it was not asked.
    EXPECT_TRUE(info.routingIsAllowedOnSnapshotLoad(InternalSocketType::MatrixInput, 42));
    EXPECT_EQ(scopes->calls.size(), 1);
}

// The info starts unbound, and tests bind the channel when they need it. scopes must be declared
// before info, whose initializer uses it. The channel has engine id 3 and number 2, so a mix-up of
// the two shows.
class ChannelInternalSocketInfoTest : public ::testing::Test
{
protected:
    std::shared_ptr<RecordingScopeManager> scopes = std::make_shared<RecordingScopeManager>();
    FakeChannel channel{3, 2, ChannelType::Input, "Kick"};
    ChannelInternalSocketInfo info{scopes, ChannelType::Input};
    Fallback fallback;
};

TEST_F(ChannelInternalSocketInfoTest, UnboundInfoAnswersZeroEmptyAndTheFallback)
{
    EXPECT_EQ(info.socketHardwareId(InternalSocketType::ChannelOutput, SocketMode::Right), 0);
    EXPECT_EQ(info.socketHardwareId(InternalSocketType::FixedOutput, SocketMode::Left), 0);
    EXPECT_EQ(info.socketEngineId(), 0);
    EXPECT_EQ(info.socketNumber(), 0);
    EXPECT_EQ(info.name(InternalSocketType::Solo), QString());
    EXPECT_TRUE(info.routingIsAllowedOnSnapshotLoad(InternalSocketType::ChannelOutput, 5));
    fallback.answer = false;
    // With no channel there is nothing to ask the scope manager about, so even ChannelInput is
    // left to the fallback.
    EXPECT_FALSE(info.dataloadingIsEnabledFor(InternalSocketType::ChannelInput, 5, fallback.function()));
    EXPECT_EQ(fallback.calls, 1);
    EXPECT_TRUE(scopes->calls.isEmpty());
}

TEST_F(ChannelInternalSocketInfoTest, EachRoleHasFixedOffsetsInTheChannelsBlock)
{
    struct Case
    {
        InternalSocketType type;
        quint16 left;
        quint16 right;
        quint16 center;
    };
    // Engine channel 3 owns the ids 90 to 119.
    const Case cases[] = {
        {InternalSocketType::ChannelInput, 90, 91, 90},
        {InternalSocketType::ChannelOutput, 92, 93, 105},
        {InternalSocketType::PreInsert, 94, 95, 106},
        {InternalSocketType::PostInsert, 96, 97, 107},
        {InternalSocketType::SideChain, 98, 99, 108},
        {InternalSocketType::RecordingInsert, 100, 101, 109},
        {InternalSocketType::Equaliser, 102, 103, 110},
        // The solo Center leg must not share the Left leg's id (and so its stored record).
        {InternalSocketType::Solo, 90, 91, 104},
        {InternalSocketType::FixedOutput, 30500, 30501, 30500},
        {InternalSocketType::GraphicEq, 0, 0, 0},
        {InternalSocketType::Effect, 0, 0, 0},
        {InternalSocketType::MatrixInput, 0, 0, 0},
        {BeyondLastType, 0, 0, 0},
    };
    info.setChannel(&channel);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        EXPECT_EQ(info.socketHardwareId(c.type, SocketMode::Mono), c.left);
        EXPECT_EQ(info.socketHardwareId(c.type, SocketMode::Left), c.left);
        EXPECT_EQ(info.socketHardwareId(c.type, SocketMode::Right), c.right);
        EXPECT_EQ(info.socketHardwareId(c.type, SocketMode::Center), c.center);
    }

    // A high engine id is cut to 16 bits.
    channel.engineId = 3000;
    EXPECT_EQ(info.socketHardwareId(InternalSocketType::ChannelOutput, SocketMode::Left), quint16(90002));
}

TEST_F(ChannelInternalSocketInfoTest, NamesNumbersAndEngineTypeFollowTheChannel)
{
    info.setChannel(&channel);
    EXPECT_EQ(info.socketEngineId(), 3);
    EXPECT_EQ(info.socketNumber(), 2);
    EXPECT_EQ(info.name(InternalSocketType::ChannelInput), "Kick");
    // The Solo name is the channel name with a prefix, unlike that of ChannelInput.
    EXPECT_EQ(info.name(InternalSocketType::Solo), "No Kick");
    EXPECT_EQ(info.socketEngineType(InternalSocketType::ChannelInput), ConsoleMessage::ChannelMessage);

    // The engine type comes from the type given at construction, not the bound channel.
    ChannelInternalSocketInfo soloInfo(scopes, ChannelType::Solo);
    EXPECT_EQ(soloInfo.socketEngineType(InternalSocketType::Solo), ConsoleMessage::SoloChannelMessage);
    soloInfo.setChannel(&channel);
    EXPECT_EQ(soloInfo.socketEngineType(InternalSocketType::ChannelInput), ConsoleMessage::SoloChannelMessage);
}

TEST_F(ChannelInternalSocketInfoTest, RoutingRecallFollowsOutputAndInsertScopes)
{
    // The channel kind is the first value in the recorded questions: 1 for this Bus, 0 for the
    // Input channel in the data loading test. The second is the channel number 2, not the engine
    // id.
    channel.kind = ChannelType::Bus;
    info.setChannel(&channel);
    scopes->answer = false;
    EXPECT_FALSE(info.routingIsAllowedOnSnapshotLoad(InternalSocketType::ChannelOutput, 9));
    EXPECT_FALSE(info.routingIsAllowedOnSnapshotLoad(InternalSocketType::PreInsert, 9));
    EXPECT_FALSE(info.routingIsAllowedOnSnapshotLoad(InternalSocketType::PostInsert, 9));
    // These types are allowed without a question, which the exact list of three calls below
    // confirms.
    for (InternalSocketType other : {InternalSocketType::ChannelInput, InternalSocketType::SideChain,
                                     InternalSocketType::RecordingInsert, InternalSocketType::Solo})
        EXPECT_TRUE(info.routingIsAllowedOnSnapshotLoad(other, 9)) << int(other);
    EXPECT_EQ(scopes->calls, (QStringList{"directOuts(1, 2, 9)", "preProcessingInsert(1, 2, 9)",
                                          "postProcessingInsert(1, 2, 9)"}));
}

TEST_F(ChannelInternalSocketInfoTest, DataLoadingAsksTheScopeOfEachRole)
{
    struct Case
    {
        InternalSocketType type;
        const char* question; // nullptr: the fallback decides
        // Read only for rows without a question: true means the answer is false and not even the
        // fallback is asked.
        bool fixedFalse;
    };
    const Case cases[] = {
        {InternalSocketType::ChannelInput, "channelInputRoute(0, 2, 11)", false},
        {InternalSocketType::ChannelOutput, "directOuts(0, 2, 11)", false},
        {InternalSocketType::PreInsert, "preProcessingInsert(0, 2, 11)", false},
        {InternalSocketType::PostInsert, "postProcessingInsert(0, 2, 11)", false},
        {InternalSocketType::SideChain, "keyedDynamics(0, 2, 11)", false},
        {InternalSocketType::Solo, nullptr, true},
        {InternalSocketType::FixedOutput, nullptr, true},
        {InternalSocketType::Equaliser, nullptr, true},
        {InternalSocketType::GraphicEq, nullptr, false},
        {InternalSocketType::Effect, nullptr, false},
        {InternalSocketType::SpectrumAnalyzer, nullptr, false},
        {InternalSocketType::MatrixInput, nullptr, false},
        {InternalSocketType::SignalGenerator, nullptr, false},
        {InternalSocketType::RecordingInsert, nullptr, false},
        {BeyondLastType, nullptr, false},
    };
    info.setChannel(&channel);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        // Both recorders are reset for each row, so the counts belong to one type. The scope
        // manager says false and the fallback true, so the result also reveals which of them
        // decided.
        scopes->calls.clear();
        fallback.calls = 0;
        scopes->answer = false;
        fallback.answer = true;
        const bool result = info.dataloadingIsEnabledFor(c.type, 11, fallback.function());
        if (c.question) {
            EXPECT_FALSE(result);
            EXPECT_EQ(scopes->calls, QStringList{c.question});
            EXPECT_EQ(fallback.calls, 0);
        } else {
            EXPECT_EQ(result, !c.fixedFalse);
            EXPECT_TRUE(scopes->calls.isEmpty());
            EXPECT_EQ(fallback.calls, c.fixedFalse ? 0 : 1);
        }
    }
}

TEST_F(ChannelInternalSocketInfoTest, RenamesAreRelayedFromTheBoundChannelOnly)
{
    // The spy is attached before any binding, so the counts also show that setChannel itself does
    // not emit nameChanged.
    QSignalSpy renamed(&info, &ChannelInternalSocketInfo::nameChanged);
    info.setChannel(&channel);
    channel.rename("Snare");
    EXPECT_EQ(renamed.count(), 1);
    EXPECT_EQ(info.name(InternalSocketType::ChannelInput), "Snare");

    FakeChannel other(5, 4, ChannelType::Input, "Hat");
    // Binding another channel must drop the connection to the old one. Otherwise the rename to Tom
    // would raise the count to 2.
    info.setChannel(&other);
    channel.rename("Tom");
    EXPECT_EQ(renamed.count(), 1);
    other.rename("Ride");
    EXPECT_EQ(renamed.count(), 2);
    EXPECT_EQ(info.socketEngineId(), 5);

    // Unbinding with null ends the relay as well and brings back the neutral answers.
    info.setChannel(nullptr);
    other.rename("Crash");
    EXPECT_EQ(renamed.count(), 2);
    EXPECT_EQ(info.socketEngineId(), 0);
}

TEST_F(ChannelInternalSocketInfoTest, ADestroyedChannelLeavesTheInfoUnbound)
{
    auto doomed = std::make_unique<FakeChannel>(6, 1, ChannelType::Matrix, "Matrix 2");
    info.setChannel(doomed.get());
    // Engine id 6 gives 6 * 30 + 2.
    EXPECT_EQ(info.socketHardwareId(InternalSocketType::ChannelOutput, SocketMode::Left), 182);
    // The channel is destroyed while still bound, with no setChannel(nullptr) first. The info has
    // to notice this by itself, or the next calls would read a dead object.
    doomed.reset();
    EXPECT_EQ(info.socketHardwareId(InternalSocketType::ChannelOutput, SocketMode::Left), 0);
    EXPECT_EQ(info.name(InternalSocketType::ChannelOutput), QString());
}

} // namespace
