#include "core/console/ChannelFactory.h"

#include "core/console/IBus.h"
#include "core/console/IBusChannel.h"
#include "core/console/IBusMember.h"
#include "core/console/IBusMembers.h"
#include "core/console/IChannelBusSends.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IInputChannel.h"
#include "core/console/ISoloChannel.h"
#include "core/io/IAudioReceiver.h"
#include "core/io/IAudioSource.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "core/processing/IInput.h"
#include "core/processing/IOutput.h"
#include "tests/support/ConsoleAssemblyFixture.h"

#include <QSignalSpy>

using namespace KestruneCore;

namespace {

// The whole console in the order the session builds it.
class ChannelFactoryTest : public ConsoleAssemblyFixture
{
protected:
    // The order of the calls is part of what is tested: buses and master, inputs, matrices,
    // control groups, solos. Scope indices and child positions in other tests follow from it. Solo
    // channels must come last, as they are handed the list of all channels that can be soloed. The
    // inputs are built without an automixer.
    void buildConsole()
    {
        busChannels = listFactory.createBusChannels(&state, owner);
        inputs = listFactory.createInputChannels(&state, nullptr, owner);
        matrices = listFactory.createMatrixChannels(&state, owner);
        groups = listFactory.createControlGroupChannels(&state, owner);
        std::vector<ISoloable*> soloables(inputs.begin(), inputs.end());
        soloables.insert(soloables.end(), busChannels.busChannels.begin(), busChannels.busChannels.end());
        soloables.push_back(busChannels.masterChannel);
        soloables.insert(soloables.end(), matrices.begin(), matrices.end());
        soloables.insert(soloables.end(), groups.begin(), groups.end());
        solos = listFactory.createSoloChannels(&state, soloables, owner);
    }

    // The load scope the channel was given, as the scope factory made it.
    RecordingChannelLoadScope* scopeOf(IChannel* channel) const
    {
        // Matches by pointer, so the answer is null when the channel's scope did not come from the
        // recording factory.
        for (const auto& made : scopeFactory->made) {
            if (made.scope == channel->channelLoadScope())
                return made.scope;
        }
        return nullptr;
    }

    // Plain pointers that own nothing: the channels are created with the fixture's owner as
    // parent.
    BusChannelList busChannels;
    std::vector<IInputChannel*> inputs;
    std::vector<IBusChannel*> matrices;
    std::vector<IControlGroupChannel*> groups;
    std::vector<ISoloChannel*> solos;
};

TEST_F(ChannelFactoryTest, TheWholeConsoleIsNumberedAndAnnounced)
{
    // The channel pointer types are not meta types, so the announcements are counted directly.
    int inputCount = 0, busCount = 0, soloCount = 0, groupCount = 0;
    QObject::connect(&channelFactory, &IChannelFactory::inputChannelCreated, [&](IInputChannel* c) { inputCount += c != nullptr; });
    QObject::connect(&channelFactory, &IChannelFactory::busChannelCreated, [&](IBusChannel* c) { busCount += c != nullptr; });
    QObject::connect(&channelFactory, &IChannelFactory::soloChannelCreated, [&](ISoloChannel* c) { soloCount += c != nullptr; });
    QObject::connect(&channelFactory, &IChannelFactory::controlGroupChannelCreated,
            [&](IControlGroupChannel* c) { groupCount += c != nullptr; });
    // The announcements are sent while the channels are being made, so connections made after this
    // call would count nothing.
    buildConsole();

    ASSERT_EQ(inputs.size(), 60u);
    ASSERT_EQ(busChannels.busChannels.size(), 24u);
    ASSERT_NE(busChannels.masterChannel, nullptr);
    ASSERT_EQ(matrices.size(), 8u);
    ASSERT_EQ(groups.size(), 10u);
    ASSERT_EQ(solos.size(), 2u);
    EXPECT_EQ(inputCount, 60);
    // The master and the matrix channels are announced as bus channels.
    EXPECT_EQ(busCount, 24 + 1 + 8);
    EXPECT_EQ(soloCount, 2);
    EXPECT_EQ(groupCount, 10);

    struct Kind
    {
        std::vector<IChannel*> channels;
        ChannelType type;
        unsigned short firstNumber;
        unsigned short firstEngineId;
    };
    // Engine ids run through the kinds with gaps: inputs 0 to 59, buses 64 to 87, the master 88,
    // matrices 89 to 96, solos 100 and 101. Numbers start again at 1 for each kind, except that
    // the master follows the 24 buses as 25.
    const std::vector<Kind> kinds{
        {{inputs.begin(), inputs.end()}, ChannelType::Input, 1, 0},
        {{busChannels.busChannels.begin(), busChannels.busChannels.end()}, ChannelType::Bus, 1, 64},
        {{busChannels.masterChannel}, ChannelType::Master, 25, 88},
        {{matrices.begin(), matrices.end()}, ChannelType::Matrix, 1, 89},
        {{solos.begin(), solos.end()}, ChannelType::Solo, 1, 100},
    };
    for (const Kind& kind : kinds) {
        for (std::size_t i = 0; i < kind.channels.size(); ++i) {
            IChannel* channel = kind.channels[i];
            SCOPED_TRACE(channel->name().toStdString());
            EXPECT_EQ(channel->type(), kind.type);
            EXPECT_EQ(channel->channelNumber(), kind.firstNumber + i);
            // Both values rise by one along the list: the sixth bus (i = 5) has number 6 and
            // engine id 69.
            EXPECT_EQ(channel->engineChannelId(), kind.firstEngineId + i);
            EXPECT_EQ(channel->parent(), owner);
            ASSERT_NE(scopeOf(channel), nullptr);
        }
    }
    // Control groups differ from the table above: they count from 0 and share the engine id 10000,
    // so that id can't tell them apart.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i]->channelNumber(), i);
        EXPECT_EQ(groups[i]->engineChannelId(), 10000);
        EXPECT_NE(scopeOf(groups[i]), nullptr);
    }
    // Twelve characters take in the slash after 59, so an address such as /channel/590 would not
    // pass.
    EXPECT_EQ(inputs[59]->output()->audioSource()->leftSocket().lock()->address().address().left(12),
              QStringLiteral("/channel/59/"));
}

TEST_F(ChannelFactoryTest, BlockSetsFollowTheKind)
{
    buildConsole();
    // A generic lambda, because the accessors return pointers to many unrelated block types.
    const auto has = [](auto* block) { return block != nullptr; };

    EXPECT_TRUE(has(inputs[0]->valvora()));
    EXPECT_TRUE(has(inputs[0]->recordingInsert()));
    EXPECT_TRUE(has(inputs[0]->busSends()));
    EXPECT_TRUE(has(busChannels.busChannels[0]->valvora()));
    EXPECT_TRUE(has(busChannels.busChannels[0]->busSends()));
    EXPECT_TRUE(has(busChannels.masterChannel->busSends()));
    EXPECT_TRUE(has(matrices[0]->valvora()));
    EXPECT_FALSE(has(matrices[0]->busSends()));
    EXPECT_FALSE(has(solos[0]->valvora()));
    // These blocks are common to all audio channels, whatever their kind. Control groups carry no
    // audio blocks of this sort and are left out.
    for (IAudioChannel* channel : std::vector<IAudioChannel*>{inputs[0], busChannels.busChannels[0],
                                                              busChannels.masterChannel, matrices[0], solos[0]}) {
        SCOPED_TRACE(channel->name().toStdString());
        EXPECT_TRUE(has(channel->input()));
        EXPECT_TRUE(has(channel->output()));
        EXPECT_TRUE(has(channel->insertA()));
        EXPECT_TRUE(has(channel->insertB()));
        EXPECT_TRUE(has(channel->equaliser()));
        EXPECT_TRUE(has(channel->multiBandDynamics()));
        EXPECT_TRUE(has(channel->keyedDynamics()));
        EXPECT_TRUE(has(channel->panner()));
    }

    // Only input channels have the automixer meter, registered under the channel's address.
    const auto amm = meterAt(QStringLiteral("/channel/0/amm/meter"));
    ASSERT_TRUE(amm);
    // The channel must hold the very meter that is registered, not a second one with the same
    // address.
    EXPECT_EQ(inputs[0]->automixerShareMeter(), amm);
    EXPECT_TRUE(meterAt(QStringLiteral("/channel/59/amm/meter")));
    EXPECT_FALSE(meterAt(QStringLiteral("/channel/64/amm/meter")));
    EXPECT_FALSE(meterAt(QStringLiteral("/channel/88/amm/meter")));

    // Scopes by kind, in creation order.
    std::vector<ChannelType> scopeTypes;
    for (const auto& made : scopeFactory->made)
        scopeTypes.push_back(made.channelType);
    ASSERT_EQ(scopeTypes.size(), 24u + 1 + 60 + 8 + 10 + 2);
    // Positions follow buildConsole(): buses 0 to 23, master 24, inputs 25 to 84, matrices 85 to
    // 92, control groups 93 to 102 and solos 103 and 104. Moving a list there shifts these
    // indices.
    EXPECT_EQ(scopeTypes[24], ChannelType::Master);
    EXPECT_EQ(scopeTypes[25], ChannelType::Input);
    EXPECT_EQ(scopeTypes[93], ChannelType::ControlGroup);
    EXPECT_EQ(scopeTypes.back(), ChannelType::Solo);
}

TEST_F(ChannelFactoryTest, AnInputChannelHearsItsSocketsButNeverItsOwnOutput)
{
    buildConsole();
    IInputChannel* first = inputs[0];
    IAudioReceiver* receiver = first->inputSockets();
    ASSERT_NE(receiver, nullptr);
    // The receiver hands out weak pointers; they are locked once here and kept for the rest of the
    // test.
    const auto left = receiver->leftSocket().lock();
    const auto right = receiver->rightSocket().lock();
    ASSERT_TRUE(left);
    ASSERT_TRUE(right);
    EXPECT_TRUE(left->address().address().startsWith(QStringLiteral("/channel/0/input/0/")))
        << left->address().address().toStdString();

    Kestrune::Core::IAudioSource* own = first->output()->audioSource();
    Kestrune::Core::IAudioSource* other = inputs[1]->output()->audioSource();
    // Each socket is offered both sides of its own channel's output while it has no route yet, so
    // an empty route afterwards means the offer was refused. The output of the neighbouring
    // channel is then accepted, which shows that the socket can be routed at all.
    for (const auto& socket : {left, right}) {
        for (const auto& sender : {own->leftSocket(), own->rightSocket()}) {
            socket->setAudioSource(sender);
            EXPECT_FALSE(socket->routedSocket().lock());
        }
        socket->setAudioSource(other->leftSocket());
        EXPECT_EQ(socket->routedSocket().lock(), other->leftSocket().lock());
    }

    // The left socket's gain tracking reaches the input stage; the right one is not wired.
    IInput* input = first->input();
    // Tracking has to be on for the socket's gain to move the trim. The spy is created after this
    // call, so it counts only what the two emitted signals cause.
    input->setGainTrackingEnabled(true);
    QSignalSpy trims(input, &IInput::trimChanged);
    emit left->trackedGainChanged(3.0f);
    EXPECT_EQ(trims.count(), 1);
    emit right->trackedGainChanged(3.0f);
    EXPECT_EQ(trims.count(), 1);
}

TEST_F(ChannelFactoryTest, SwitchingABusToAuxLetsRecallsLoadItsGroupSends)
{
    buildConsole();
    IBusChannel* aux = busChannels.busChannels[0];
    IBusChannel* group = busChannels.busChannels[23];
    // The rest of the test depends on these defaults: bus 0 starts as aux and bus 23 as group, so
    // the first switch of bus 23 is a real change.
    ASSERT_EQ(aux->busMode(), BusMode::Aux);
    ASSERT_EQ(group->busMode(), BusMode::Group);
    // An aux default equals the initial mode, so nothing went through yet.
    EXPECT_TRUE(scopeOf(aux)->busGroupSendData.isEmpty());

    group->setBusMode(BusMode::Aux);
    // The scope notes one true for the change to aux. Going back to group adds nothing, so the
    // list still has a single entry after the second switch.
    EXPECT_EQ(scopeOf(group)->busGroupSendData, QList<bool>({true}));
    group->setBusMode(BusMode::Group);
    EXPECT_EQ(scopeOf(group)->busGroupSendData, QList<bool>({true}));
    // The master and the matrix channels have no such connection.
    EXPECT_TRUE(scopeOf(busChannels.masterChannel)->busGroupSendData.isEmpty());
}

TEST_F(ChannelFactoryTest, BusMembersShowTheNameOfTheChannelThatSends)
{
    buildConsole();
    IBus* bus = buses->channelOutputBusses().front();
    IBusMembers* members = bus->members();
    ASSERT_NE(members, nullptr);
    // The bus has at least one member for each of the 60 inputs; bus channels add theirs, hence no
    // exact count.
    ASSERT_GE(members->count(), 60);

    // Find the member that input 5 sends to this bus through.
    IInputChannel* fifth = inputs[4];
    // The member is found by the input's present name, so the search has to come before the
    // rename. If two members had the same name, the last one would be taken.
    IBusMember* member = nullptr;
    for (int i = 0; i < members->count(); ++i) {
        if (members->at(i)->memberName() == fifth->name())
            member = members->at(i);
    }
    ASSERT_NE(member, nullptr);
    QSignalSpy renamed(member, &IBusMember::memberNameChanged);
    fifth->setName(QStringLiteral("Kick"));
    EXPECT_EQ(member->memberName(), QStringLiteral("Kick"));
    // One rename gives one notice per member, carrying the new name as its argument.
    ASSERT_EQ(renamed.count(), 1);
    EXPECT_EQ(renamed.at(0).at(0).toString(), QStringLiteral("Kick"));

    // A bus channel sends to the buses as well, and its members follow its renames too.
    IBusChannel* groupChannel = busChannels.busChannels[23];
    groupChannel->setName(QStringLiteral("Drums"));
    bool found = false;
    for (int i = 0; i < members->count(); ++i)
        found = found || members->at(i)->memberName() == QStringLiteral("Drums");
    EXPECT_TRUE(found);
}

TEST_F(ChannelFactoryTest, SoloChannelsListenOnTheirBusAndOnlyTheFirstIsRegistered)
{
    buildConsole();
    // Both solo channels exist, but only the first is registered, and the alternate source is
    // likewise set once and not once per solo channel.
    EXPECT_EQ(soloController.registered, std::vector<ISoloChannel*>{solos[0]});
    // The master output is the solo buses' source while nothing is soloed.
    EXPECT_EQ(soloController.alternateSources,
              std::vector<Kestrune::Core::IAudioSource*>{busChannels.masterChannel->output()->audioSource()});
    EXPECT_EQ(solos[0]->soloBus(), SoloBusType::SoloBus1);
    EXPECT_EQ(solos[1]->soloBus(), SoloBusType::SoloBus2);
    for (ISoloChannel* solo : solos) {
        IAudioReceiver* receiver = solo->noSoloSource();
        ASSERT_NE(receiver, nullptr);
        const auto center = receiver->centerSocket().lock();
        ASSERT_TRUE(center);
        // The address uses the engine id and not the channel number, so the first solo channel's
        // sockets lie under /solo/100/input/.
        EXPECT_TRUE(center->address().address().startsWith(
            QStringLiteral("/solo/%1/input/").arg(solo->engineChannelId())))
            << center->address().address().toStdString();
    }
}

} // namespace

namespace {

// The position of an object among the owner's children is its creation order.
int creationIndex(const QObject* owner, const QObject* child)
{
    // Qt appends a new child at the end of the list. The cast is needed only to match the list's
    // element type, and the result is -1 for an object that isn't a child of the owner.
    return owner->children().indexOf(const_cast<QObject*>(child));
}

TEST_F(ChannelFactoryTest, AnInputMakesItsSendsBeforeItsLoadScopeABusTheOtherWayRound)
{
    buildConsole();
    for (IGangableChannel* channel :
         std::vector<IGangableChannel*>{inputs[0], busChannels.busChannels[0], busChannels.masterChannel}) {
        SCOPED_TRACE(channel->name().toStdString());
        // The sends are reached through an interface, so a cast is needed to find them among the
        // children. Should it fail, the null pointer gives -1 and the check below stops the test.
        const int sends = creationIndex(owner, dynamic_cast<QObject*>(channel->busSends()));
        const int scope = creationIndex(owner, channel->channelLoadScope());
        // Without these guards a -1 would count as earlier than everything and could satisfy the
        // comparison by accident.
        ASSERT_GE(sends, 0);
        ASSERT_GE(scope, 0);
        // One line covers both orders: for an input the sends must come first, for a bus or the
        // master the comparison must be false, so the scope came first.
        EXPECT_EQ(sends < scope, channel->type() == ChannelType::Input);
    }
}

TEST_F(ChannelFactoryTest, AnInputIsAnnouncedBeforeItsMembersAreNamedABusAfter)
{
    IBus* firstBus = buses->channelOutputBusses().front();
    // Whether the first bus has a member showing the channel's name at the announcement.
    const auto named = [firstBus](IChannel* channel) {
        IBusMembers* members = firstBus->members();
        for (int i = 0; i < members->count(); ++i) {
            if (members->at(i)->memberName() == channel->name())
                return true;
        }
        return false;
    };
    std::vector<bool> inputsNamed;
    std::vector<bool> busesNamed;
    QObject::connect(&channelFactory, &IChannelFactory::inputChannelCreated,
                     [&](IInputChannel* channel) { inputsNamed.push_back(named(channel)); });
    // The lambdas run during the emission and so see the members as they stand at that moment.
    // Matrix channels are announced here too, but they have no bus sends and hence no member to be
    // named, so they are left out; 24 buses and the master remain.
    QObject::connect(&channelFactory, &IChannelFactory::busChannelCreated, [&](IBusChannel* channel) {
        if (channel->type() != ChannelType::Matrix)
            busesNamed.push_back(named(channel));
    });
    buildConsole();

    ASSERT_EQ(inputsNamed.size(), 60u);
    // No input may be named yet when it is announced, while every bus must be. A listener can
    // therefore rely on member names for buses but not for inputs.
    EXPECT_EQ(std::count(inputsNamed.begin(), inputsNamed.end(), true), 0);
    ASSERT_EQ(busesNamed.size(), 25u);
    EXPECT_EQ(std::count(busesNamed.begin(), busesNamed.end(), false), 0);
    // Afterwards every input is named on the bus.
    for (IInputChannel* input : inputs)
        EXPECT_TRUE(named(input)) << input->name().toStdString();
}

} // namespace
