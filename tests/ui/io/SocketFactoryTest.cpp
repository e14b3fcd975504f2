/*
 * Checks how the factory makes, reuses and replaces facades, and that it wires their signals once.
 * Asking again for a living core socket must return the same facade, while an expired handle must
 * give null and leave nothing behind. New receivers also enter the socket store, so the store's
 * contents and its socketRegistered signal are checked along with the returned pointers. Facades
 * are owned by the parent passed on the first request, and they may die before their core socket
 * or after it; the last two tests cover both cases.
 */
#include "tests/ui/io/SocketFacadeFixture.h"

#include "core/io/SignalGeneratorSenderSocket.h"
#include "tests/support/SignalLog.h"
#include "ui/io/SenderSocketProxy.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <QSignalSpy>

using UserInterface::AbstractSenderSocket;
using UserInterface::ReceiverSocket;
using UserInterface::SenderSocket;

namespace {

class SocketFactoryTest : public SocketFacadeFixture
{
};

TEST_F(SocketFactoryTest, OneFacadePerCoreSenderWithOneSetOfConnections)
{
    auto core = coreSender(1);
    QObject otherParent;
    SenderSocket* first = senderFacade(core);
    // The parent counts on the first request only. Had this call moved the facade to
    // `otherParent`, the facade would be deleted when that local object goes out of scope.
    SenderSocket* second = factory.createSenderSocketFor(std::weak_ptr<KestruneCore::ISenderSocket>(core), &otherParent);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->parent(), &owner);

    // Asking twice must not connect twice: with a second set of connections this one gain change
    // would be counted as 2.
    QSignalSpy gain(first, &AbstractSenderSocket::gainChanged);
    core->setGain(10.0f);
    EXPECT_EQ(gain.count(), 1);

    core->meter().lock()->setValueAndPeak(190, 200);
    EXPECT_EQ(first->meter()->value(), 190);
    // The meter facade belongs to the same parent as the socket facade, so both go when that
    // parent is deleted.
    EXPECT_EQ(first->meter()->parent(), &owner);
}

// The five spies are attached before the first change and checked after the last one, so a count
// of 1 also shows that no other change in the test set off that signal.
TEST_F(SocketFactoryTest, ForwardsEverySenderSignal)
{
    auto core = coreSender(1, Kestrune::SocketType::LocalAnalogInput);
    SenderSocket* sender = senderFacade(core);
    QSignalSpy name(sender, &UserInterface::AbstractSocket::nameChanged);
    QSignalSpy mode(sender, &UserInterface::AbstractSocket::modeChanged);
    QSignalSpy phantom(sender, &AbstractSenderSocket::phantomPowerChanged);
    QSignalSpy safe(sender, &AbstractSenderSocket::safeEnabledChanged);
    QSignalSpy routes(sender, &AbstractSenderSocket::socketRoutesChanged);
    core->setSocketMode(Kestrune::Core::SocketMode::Left);
    core->setPhantomPower(true);
    core->enableSafe(true);
    // This receiver has no facade. The sender's routes signal has to come from the core alone.
    auto coreIn = coreReceiver(2);
    route(coreIn, core);
    emit core->nameChanged();
    EXPECT_EQ(mode.count(), 1);
    EXPECT_EQ(phantom.count(), 1);
    EXPECT_EQ(safe.count(), 1);
    EXPECT_EQ(routes.count(), 1);
    EXPECT_EQ(name.count(), 1);
}

// Each core change signal reaches exactly its facade signal (the texts made from name and
// mode follow on their own).
TEST_F(SocketFactoryTest, EveryCoreSignalReachesItsFacadeSignal)
{
    auto sender = coreSender(1);
    auto receiver = coreReceiver(2);
    SenderSocket* senderShown = senderFacade(sender);
    ReceiverSocket* receiverShown = receiverFacade(receiver);
    // Pairs a core signal with the exact list the facade must emit for it. An empty list marks a
    // core signal that stops at the facade, as with socketTypeChanged and gainChangeDelta. The
    // signals are emitted by hand while the core values stay as they were, so the forwarding must
    // not depend on a value having changed.
    const std::pair<std::function<void()>, QStringList> senderCases[] = {
        {[&] { emit sender->nameChanged(); }, {"nameChanged"}},
        {[&] { emit sender->enabledChanged(); }, {"enabledChanged"}},
        {[&] { emit sender->modeChanged(); }, {"modeChanged"}},
        {[&] { emit sender->gainChanged(3.0f); }, {"gainChanged"}},
        {[&] { emit sender->phantomPowerChanged(true); }, {"phantomPowerChanged"}},
        {[&] { emit sender->trimChanged(1.0f); }, {"trimChanged"}},
        {[&] { emit sender->padEnabledChanged(true); }, {"padEnabledChanged"}},
        {[&] { emit sender->safeEnabledChanged(); }, {"safeEnabledChanged"}},
        {[&] { emit sender->routesChanged(); }, {"socketRoutesChanged"}},
        {[&] { emit sender->socketSwitchedToMicChanged(true); }, {"socketSwitchedToMicChanged"}},
        {[&] { emit sender->hasPropertyChanged(); }, {"hasPropertyChanged"}},
        {[&] { emit sender->socketControlModeChanged(); }, {"socketControlModeChanged"}},
        {[&] { emit sender->frequencyChanged(100); }, {"frequencyChanged"}},
        {[&] { emit sender->socketTypeChanged(); }, {}},
        {[&] { emit sender->gainChangeDelta(1.0f); }, {}},
    };
    for (const auto& [cause, expected] : senderCases) {
        // A new log for each case keeps the signals of one cause out of the next comparison.
        SignalLog log(senderShown);
        cause();
        log.names.removeAll("fullNameChanged");
        log.names.removeAll("socketModeTextChanged");
        EXPECT_EQ(log.names, expected);
    }
    // A routing change gives two facade signals in a fixed order, source first and then routed
    // state, even with null arguments and no actual change of route.
    const std::pair<std::function<void()>, QStringList> receiverCases[] = {
        {[&] { emit receiver->socketRoutingChanged(nullptr, nullptr); }, {"audioSourceChanged", "isRoutedChanged"}},
        {[&] { emit receiver->nameChanged(); }, {"nameChanged"}},
        {[&] { emit receiver->enabledChanged(); }, {"enabledChanged"}},
        {[&] { emit receiver->modeChanged(); }, {"modeChanged"}},
        {[&] { emit receiver->safeEnabledChanged(); }, {"safeEnabledChanged"}},
        {[&] { emit receiver->trimChanged(2.0f); }, {}},
        {[&] { emit receiver->routedSocketGainChanged(); }, {}},
    };
    for (const auto& [cause, expected] : receiverCases) {
        SignalLog log(receiverShown);
        cause();
        log.names.removeAll("fullNameChanged");
        log.names.removeAll("socketModeTextChanged");
        EXPECT_EQ(log.names, expected);
    }
}

TEST_F(SocketFactoryTest, ExpiredHandlesGiveNullAndChangeNothing)
{
    // Declared outside the block so the handles outlive the sockets: the cores die at the closing
    // brace and leave both handles expired.
    std::weak_ptr<KestruneCore::ISenderSocket> goneSender;
    std::weak_ptr<KestruneCore::IReceiverSocket> goneReceiver;
    {
        auto sender = coreSender(1);
        auto receiver = coreReceiver(2);
        goneSender = sender;
        goneReceiver = receiver;
    }
    QSignalSpy registered(&store, &UserInterface::SocketStore::socketRegistered);
    EXPECT_EQ(factory.createSenderSocketFor(goneSender, &owner), nullptr);
    EXPECT_EQ(factory.createReceiverSocketFor(goneReceiver, &owner), nullptr);
    // An empty handle that never had a socket must behave like one whose socket has died.
    EXPECT_EQ(factory.createSenderSocketFor({}, &owner), nullptr);
    EXPECT_EQ(registered.count(), 0);
    EXPECT_TRUE(store.sockets().isEmpty());
    // No children means that no meter, proxy or half-made facade was left with the parent before
    // the factory gave up.
    EXPECT_TRUE(owner.children().isEmpty());
}

TEST_F(SocketFactoryTest, EachNewReceiverIsRegisteredOnce)
{
    auto a = coreReceiver(1);
    auto b = coreReceiver(2);
    QSignalSpy registered(&store, &UserInterface::SocketStore::socketRegistered);
    ReceiverSocket* first = receiverFacade(a);
    EXPECT_EQ(receiverFacade(a), first);
    ReceiverSocket* second = receiverFacade(b);
    // Three requests for two core receivers give two registrations, because the repeated request
    // for `a` finds its facade. The store lists them in the order they were made.
    EXPECT_EQ(registered.count(), 2);
    EXPECT_EQ(store.sockets(), QList<ReceiverSocket*>({first, second}));
    // The proxy and the meter belong to the parent passed in and not to the receiver facade, so
    // code that deletes only the facade would leave them behind.
    EXPECT_EQ(first->senderSocket()->parent(), &owner);
    EXPECT_EQ(first->meter()->parent(), &owner);
}

// The null receiver stands in where there is no core socket. The factory keeps one and returns it
// whatever parent is passed later, and it stays out of the store so that it does not appear among
// the real receivers.
TEST_F(SocketFactoryTest, NullReceiverIsSharedAndUnregistered)
{
    ReceiverSocket* null = factory.createNullReceiverSocket(&owner);
    QObject other;
    EXPECT_EQ(factory.createNullReceiverSocket(&other), null);
    EXPECT_EQ(null->parent(), &owner);
    EXPECT_FALSE(null->enabled());
    EXPECT_FALSE(null->isRouted());
    EXPECT_TRUE(null->senderSocket()->coreSocket().expired());
    // Its meter and proxy exist and read as empty, so callers can use them as they would on a real
    // receiver.
    EXPECT_EQ(null->meter()->value(), 0);
    EXPECT_TRUE(store.sockets().isEmpty());
}

TEST_F(SocketFactoryTest, GeneratorFrequencyReachesItsFacadeAndEveryProxy)
{
    auto generator = std::make_shared<KestruneCore::SignalGeneratorSenderSocket>(
        &sockets.state, sockets.audio, Kestrune::Core::SignalGeneratorType::Tone,
        Common::OscAddress("/io/generator/tone"), nullptr, std::make_shared<KestruneCore::Meter>(77));
    SenderSocket* sender = factory.createSenderSocketFor(std::weak_ptr<KestruneCore::ISenderSocket>(generator), &owner);
    auto coreA = coreReceiver(1);
    auto coreB = coreReceiver(2);
    ReceiverSocket* a = receiverFacade(coreA);
    ReceiverSocket* b = receiverFacade(coreB);
    a->setAudioSource(sender);
    b->setAudioSource(sender);

    QSignalSpy senderFrequency(sender, &AbstractSenderSocket::frequencyChanged);
    QSignalSpy proxyA(a->senderSocket(), &AbstractSenderSocket::frequencyChanged);
    QSignalSpy proxyB(b->senderSocket(), &AbstractSenderSocket::frequencyChanged);
    // One core change fans out to three listeners: the generator's facade and the two receivers'
    // proxies. Each has its own connection and must signal once.
    generator->setFrequency(440);
    EXPECT_EQ(senderFrequency.count(), 1);
    EXPECT_EQ(proxyA.count(), 1);
    EXPECT_EQ(proxyB.count(), 1);
    EXPECT_EQ(a->senderSocket()->frequency(), 440);
}

// A core socket that takes the place of a destroyed one gets a facade of its own, even
// where the allocator hands it the old address.
TEST_F(SocketFactoryTest, ANewCoreSocketNeverInheritsAStaleFacade)
{
    auto first = coreSender(1);
    first->setGain(40.0f);
    // The old facades belong to `owner` and stay alive after their cores are gone, so a lookup by
    // address alone could find them again.
    QPointer<SenderSocket> stale = senderFacade(first);
    auto firstIn = coreReceiver(2);
    QPointer<ReceiverSocket> staleIn = receiverFacade(firstIn);
    // The old cores must be destroyed before the new ones are made, since only then can the
    // allocator reuse their addresses.
    first.reset();
    firstIn.reset();

    auto second = coreSender(3);
    second->setGain(12.0f);
    auto secondIn = coreReceiver(4);
    QSignalSpy registered(&store, &UserInterface::SocketStore::socketRegistered);
    SenderSocket* fresh = senderFacade(second);
    ReceiverSocket* freshIn = receiverFacade(secondIn);
    EXPECT_NE(fresh, stale.data());
    EXPECT_NE(freshIn, staleIn.data());
    // The gain tells the cores apart: 40 was set on the old one and 12 on the new one, so reading
    // 12 shows that the facade is tied to the new core.
    EXPECT_FLOAT_EQ(fresh->gain(), 12.0f);
    EXPECT_EQ(freshIn->number(), 4);
    // The spy was created after the first receiver was registered, so the expected count is 1 for
    // the new receiver alone.
    EXPECT_EQ(registered.count(), 1);
    EXPECT_EQ(senderFacade(second), fresh);
    EXPECT_EQ(receiverFacade(secondIn), freshIn);
    // The expired receiver left in the store answers false everywhere.
    EXPECT_FALSE(staleIn->isRoutedTo(fresh));
}

TEST_F(SocketFactoryTest, AFacadeDeletedWithItsParentIsMadeAgain)
{
    auto core = coreSender(1);
    // Created on the heap so the test can delete it halfway, while both core sockets stay alive.
    auto* parent = new QObject;
    QPointer<SenderSocket> first = factory.createSenderSocketFor(std::weak_ptr<KestruneCore::ISenderSocket>(core), parent);
    auto coreIn = coreReceiver(2);
    QPointer<ReceiverSocket> firstIn =
        factory.createReceiverSocketFor(std::weak_ptr<KestruneCore::IReceiverSocket>(coreIn), parent);
    QPointer<QObject> proxy = firstIn->senderSocket();
    // Deleting the parent takes the facades and the proxy with it. The QPointers turn null, and
    // the store must drop the receiver as well or it would hand out a dangling pointer.
    delete parent;
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(firstIn.isNull());
    EXPECT_TRUE(proxy.isNull());
    EXPECT_TRUE(store.sockets().isEmpty());

    // The core is still the same living socket, so the factory must notice that the facade it made
    // earlier is gone and build a new one.
    SenderSocket* again = senderFacade(core);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->coreSocket().lock(), core);
    ReceiverSocket* againIn = receiverFacade(coreIn);
    ASSERT_NE(againIn, nullptr);
    // The list holds one entry, so the deleted receiver was replaced and not kept beside the new
    // one.
    EXPECT_EQ(store.sockets(), QList<ReceiverSocket*>({againIn}));
}

} // namespace
