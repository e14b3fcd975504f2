/*
 * These tests run an ExoController over real settings, real port scanners and emulated card
 * connections, while the port factory, automixer, loader and logger record what reaches them.
 * After open(), a test either sets a slot's card state directly or plugs in an emulated card and
 * pumps the controller under a clock it moves itself. Most slot requests are queued to the
 * controller's thread, so tests call processEvents() before they look at the effect; received
 * bytes and slot resets act at once in the caller's thread. Port numbers, card states and log
 * entries count slots from 1, while connections, upgraders and scanner lists count from 0.
 */
#include "core/exo/ExoCardSocketController.h"
#include "core/exo/ExoCardState.h"
#include "core/exo/ExoCardUpgrader.h"
#include "core/exo/ExoController.h"
#include "core/exo/ExoPortScanner.h"
#include "core/exo/ExoSettings.h"
#include "core/exo/IExoPortFactory.h"
#include "core/io/ExoPort.h"
#include "core/io/IExoStatusListener.h"
#include "core/io/IOHardwareFactory.h"
#include "core/io/SamplerateSource.h"
#include "tests/core/exo/ExoFirmwareImages.h"
#include "tests/support/CapturingExoLogger.h"
#include "tests/support/EmulatedExoConnectionFactory.h"
#include "tests/support/FakeConsoleSettings.h"
#include "tests/support/FakeSessionData.h"
#include "tests/support/RecordingAutomixer.h"
#include "tests/support/RecordingPortDataLoader.h"
#include "tests/support/RecordingPortStructureConformer.h"
#include "tests/support/TestExoClock.h"
#include "tests/support/TestSockets.h"

#include "exo/updaters/IExoFirmwareFile.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using Kestrune::ExoSlotNumber;
using Kestrune::SyncSourceOption;
using Kestrune::Core::ExoCardState;
using Kestrune::Core::ExoController;
using Quorvel::EXO::ExoCardType;

namespace {

using Calls = std::vector<std::string>;

// Builds the real port of a slot over a few pool sockets; keeps what it was given.
class RecordingExoPortFactory : public Kestrune::Core::IExoPortFactory
{
public:
    // Holds strong references, so the objects of an earlier open() stay alive as long as the
    // factory and their addresses can be compared later.
    struct Request
    {
        quint8 slotNumber;
        std::shared_ptr<Kestrune::Core::ExoCard> card;
        std::shared_ptr<Kestrune::Core::ExoCardController> cardController;
        std::shared_ptr<Kestrune::IAudioSocketController> socketController;
    };

    // Const because the interface asks for it, which is why the pool and the request list below
    // are mutable.
    std::shared_ptr<Kestrune::Core::IExoPort> create(
        quint8 slotNumber,
        const std::shared_ptr<Kestrune::Core::ExoCard>& card,
        const std::shared_ptr<Kestrune::Core::ExoCardController>& cardController,
        const std::shared_ptr<Kestrune::IAudioSocketController>& socketController) const override
    {
        requests.push_back({slotNumber, card, cardController, socketController});
        std::vector<std::shared_ptr<KestruneCore::IExoSenderSocket>> senders;
        std::vector<std::shared_ptr<KestruneCore::IExoReceiverSocket>> receivers;
        // Each port gets eight senders and eight receivers with ids 0 to 7. Their names include
        // the slot number, such as "in1.0" and "out2.7", which keeps the two ports' sockets apart.
        for (unsigned int id = 0; id < 8; ++id) {
            senders.push_back(sockets.exoSender(QStringLiteral("in%1.%2").arg(slotNumber).arg(id), id));
            receivers.push_back(sockets.exoReceiver(QStringLiteral("out%1.%2").arg(slotNumber).arg(id), id));
        }
        // The port takes both forms of the slot: the number 1 and the enum value 0 for the first
        // slot, and it is named "EXO 1".
        auto port = std::make_shared<Kestrune::Core::ExoPort>(
            slotNumber, Kestrune::ExoSlotNumber(slotNumber - 1), QStringLiteral("EXO %1").arg(slotNumber), senders,
            receivers, card, cardController);
        // The same session object is given to the samplerate source in the fixture, so ports and
        // source work on shared data.
        port->setData(session);
        return port;
    }

    mutable TestSockets sockets;
    std::shared_ptr<FakeSessionData> session = std::make_shared<FakeSessionData>();
    mutable std::vector<Request> requests;
};

// The real scanner, recording the controller's calls on it with the calling thread.
class RecordingExoPortScanner : public Kestrune::Core::ExoPortScanner
{
public:
    // The two references point at vectors owned by the test controller, so none of the recorded
    // methods may run after that controller is gone.
    RecordingExoPortScanner(Calls& calls, std::vector<QThread*>& threads, quint8 number, std::shared_ptr<Kestrune::Core::IExoPort> port,
                            std::shared_ptr<ExoCardState> card,
                            std::shared_ptr<Kestrune::Core::ExoCardSocketController> controller,
                            std::shared_ptr<Kestrune::Core::IIOHardwareFactory> hardware,
                            std::shared_ptr<Kestrune::Core::ISamplerateSource> samplerate,
                            std::shared_ptr<Kestrune::Core::IPortDataLoader> loader,
                            std::shared_ptr<Kestrune::Core::IPortStructureConformer> conformer)
        : ExoPortScanner(std::move(port), std::move(card), std::move(controller), std::move(hardware),
                         std::move(samplerate), std::move(loader), std::move(conformer), nullptr)
        , m_calls(calls)
        , m_threads(threads)
        , m_number(number)
    {
    }

    // Like the other overrides, it records first and then runs the real method, so the test sees
    // the call without changing what it does.
    void setSyncSource(quint8 source) override
    {
        record("setSyncSource(" + std::to_string(source) + ")");
        ExoPortScanner::setSyncSource(source);
    }
    void requestCardStatus() const override
    {
        record("requestCardStatus");
        ExoPortScanner::requestCardStatus();
    }
    void conformToHardware() override
    {
        record("conformToHardware");
        ExoPortScanner::conformToHardware();
    }
    void resetPortData() override
    {
        record("resetPortData");
        ExoPortScanner::resetPortData();
    }

private:
    // Writes entries such as "2:setSyncSource(255)", with the one-based slot number in front. The
    // calling thread goes to the same position in the second list, so the two lists match until
    // one of them is emptied alone.
    void record(const std::string& call) const
    {
        m_calls.push_back(std::to_string(m_number) + ":" + call);
        m_threads.push_back(QThread::currentThread());
    }

    Calls& m_calls;
    std::vector<QThread*>& m_threads;
    const quint8 m_number;
};

// Swaps in the recording scanner at the point where the controller creates its scanners, and
// leaves the rest of the controller's behaviour as it is.
class TestExoController : public ExoController
{
public:
    using ExoController::ExoController;

    // Mutable because createExoPortScanner() is const and still has to hand out writable
    // references to these lists.
    mutable Calls calls;
    mutable std::vector<QThread*> threads;
    // Weak, so that recording a scanner does not keep it alive once the controller lets go; a test
    // has to lock() before use.
    mutable std::vector<std::weak_ptr<RecordingExoPortScanner>> made;
    // This and the next three are filled by the fixture after construction and must be set before
    // open(), which is when the scanners are made from them.
    std::shared_ptr<Kestrune::Core::IIOHardwareFactory> hardware;
    std::shared_ptr<Kestrune::Core::ISamplerateSource> samplerate;
    std::shared_ptr<Kestrune::Core::IPortDataLoader> loader;
    std::shared_ptr<Kestrune::Core::IPortStructureConformer> conformer;

protected:
    std::shared_ptr<Kestrune::Core::ExoPortScanner> createExoPortScanner(
        std::shared_ptr<Kestrune::Core::IExoPort> port,
        std::shared_ptr<ExoCardState> cardState,
        std::shared_ptr<Kestrune::Core::ExoCardSocketController> socketController) const override
    {
        // Read before the card state is moved into the scanner on the next lines; afterwards the
        // pointer would be empty.
        const quint8 number = cardState->slotNumber();
        // Built without make_shared because that cannot take a deleter. With deleteLater(),
        // dropping the last reference leaves the destruction to the event loop, so the scanner is
        // not destroyed in the middle of a call.
        std::shared_ptr<RecordingExoPortScanner> scanner(
            new RecordingExoPortScanner(calls, threads, number, std::move(port), std::move(cardState),
                                        std::move(socketController), hardware, samplerate, loader, conformer),
            [](RecordingExoPortScanner* s) { s->deleteLater(); });
        made.push_back(scanner);
        return scanner;
    }
};

// Several listeners write to one shared log, so the order between them can be checked. An entry
// such as "a:2" means that listener a was told about port 2.
class RecordingStatusListener : public Kestrune::IExoStatusListener
{
public:
    RecordingStatusListener(std::vector<std::string>& log, std::string name)
        : m_log(log)
        , m_name(std::move(name))
    {
    }
    void exoPortCardTypeChanged(quint8 port) override { m_log.push_back(m_name + ":" + std::to_string(port)); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// A controller over the real settings and the emulators' connections, with recording port
// factory, automixer and scanners.
class ExoControllerTest : public ::testing::Test
{
protected:
    // Connects the samplerate source to the ports' session data and then builds the controller
    // from the members, which have all been initialised by the time this body runs.
    ExoControllerTest()
    {
        samplerate->setData(portFactory->session);
        controller = std::make_unique<TestExoController>(settings, logger, connections, automixer, portFactory,
                                                         hardware, samplerate, loader, conformer, nullptr);
        // The same objects that went to the constructor are repeated here, because the overridden
        // scanner creation takes them from these members.
        controller->hardware = hardware;
        controller->samplerate = samplerate;
        controller->loader = loader;
        controller->conformer = conformer;
    }

    // Works only after open(): before that the list holds null scanners. The index counts from 0,
    // and at() throws for one outside the list.
    std::shared_ptr<ExoCardState> cardState(int index) const
    {
        return std::dynamic_pointer_cast<ExoCardState>(controller->createPortScanners().at(index)->exoCard());
    }
    // Empties the call list but not the matching thread list, which a test has to clear itself
    // when it checks threads again.
    Calls takeCalls() { return std::exchange(controller->calls, {}); }
    // The clock moves first, so the round that follows already sees the new time.
    void pump(std::chrono::milliseconds step = std::chrono::milliseconds(0))
    {
        clock.advance(step);
        controller->runExoControllerTasks();
    }
    // Plugs an emulated card into the slot and pumps by hand until the slot holds it.
    bool bringUp(int index, ExoCardType type)
    {
        // The emulators are addressed by the zero-based index, as the connections are.
        connections->emulator(quint8(index)).connectExoCard(type);
        // Two rounds run without any time passing and every third one moves the clock by 501 ms.
        // Over the limit of 30 rounds that makes ten moves, or 5010 ms of test time, and no real
        // waiting.
        for (int step = 0; step < 30 && cardState(index)->connectedCard() != quint8(type); ++step)
            pump(std::chrono::milliseconds(step % 3 == 2 ? 501 : 0));
        // The loop also ends when its rounds run out, so the state is checked once more to tell
        // success from giving up.
        return cardState(index)->connectedCard() == quint8(type);
    }
    // Takes the one-based slot number and returns that slot's lines of every level, in the order
    // they were written.
    std::vector<std::string> lines(quint8 slot) const
    {
        std::vector<std::string> texts;
        for (const auto& entry : logger->entries)
            if (entry.slot == slot)
                texts.push_back(entry.text);
        return texts;
    }
    // Matches the whole text exactly and ignores which slot the line belongs to.
    bool logged(const std::string& text) const
    {
        for (const auto& entry : logger->entries)
            if (entry.text == text)
                return true;
        return false;
    }

    // Declared first, so it is in place before the other members are built and is destroyed after
    // them.
    TestExoClock clock;
    std::shared_ptr<CapturingExoLogger> logger = std::make_shared<CapturingExoLogger>();
    std::shared_ptr<Kestrune::Core::ExoSettings> settings =
        std::make_shared<Kestrune::Core::ExoSettings>(std::make_shared<FakeConsoleSettings>());
    // Shares the fixture's logger, so lines from the emulated connections and from the controller
    // end up in one list.
    std::shared_ptr<EmulatedExoConnectionFactory> connections = std::make_shared<EmulatedExoConnectionFactory>(logger);
    std::shared_ptr<RecordingAutomixer> automixer = std::make_shared<RecordingAutomixer>();
    std::shared_ptr<RecordingExoPortFactory> portFactory = std::make_shared<RecordingExoPortFactory>();
    std::shared_ptr<Kestrune::Core::IOHardwareFactory> hardware = std::make_shared<Kestrune::Core::IOHardwareFactory>();
    std::shared_ptr<Kestrune::Core::SamplerateSource> samplerate = std::make_shared<Kestrune::Core::SamplerateSource>();
    std::shared_ptr<RecordingPortDataLoader> loader = std::make_shared<RecordingPortDataLoader>();
    std::shared_ptr<RecordingPortStructureConformer> conformer = std::make_shared<RecordingPortStructureConformer>();
    // Declared last and therefore destroyed first, while the objects it was built from still
    // exist.
    std::unique_ptr<TestExoController> controller;

    ~ExoControllerTest() override
    {
        // Prints level, slot and text of the captured lines for a failed test. The logger is still
        // there, since members are destroyed only after this body.
        if (::testing::Test::HasFailure())
            for (const auto& e : logger->entries)
                std::cerr << int(e.level) << " " << int(e.slot) << " " << e.text << "\n";
    }
};

} // namespace

// The scanner list already has its two places before open(), but both are null, so each request
// has to cope with slots that do not exist yet.
TEST_F(ExoControllerTest, BeforeOpenEverySlotOperationIsIgnored)
{
    const auto scanners = controller->createPortScanners();
    ASSERT_EQ(scanners.size(), 2u);
    EXPECT_EQ(scanners[0], nullptr);
    EXPECT_EQ(scanners[1], nullptr);

    const quint8 bytes[] = {1, 2, 3};
    controller->receiveExoData(0, bytes, 3);
    controller->resetSlotData(ExoSlotNumber::FirstSlot);
    controller->requestCardStatus(ExoSlotNumber::FirstSlot);
    controller->disconnectCard(ExoSlotNumber::SecondSlot);
    controller->conformSlotToHardware(ExoSlotNumber::FirstSlot);
    controller->updateExoCardFirmwareIfNeeded(ExoSlotNumber::FirstSlot);
    controller->updateExoCardTivaFirmwareTo(ExoSlotNumber::FirstSlot, QStringLiteral("/tmp/x.bin"));
    controller->setSyncSource(SyncSourceOption::SyncSourceExo1);
    controller->runExoControllerTasks();
    // Gives requests that might have been queued a chance to run before the checks that nothing
    // happened.
    QCoreApplication::processEvents();

    EXPECT_FALSE(controller->syncSourceCanBeSet(SyncSourceOption::SyncSourceExo1));
    // The internal source depends on no slot, so it can be chosen even before open().
    EXPECT_TRUE(controller->syncSourceCanBeSet(SyncSourceOption::SyncSourceInternal));
    EXPECT_EQ(controller->upgrader(0), nullptr);
    EXPECT_TRUE(logger->entries.empty());
    EXPECT_TRUE(connections->indexes.empty());
}

// The order matters to the checks below: slot 1 is requested from the port factory, connected and
// handed to the automixer before slot 2.
TEST_F(ExoControllerTest, OpenBuildsBothSlotsInOrderAndStartsThePump)
{
    controller->open();

    ASSERT_EQ(portFactory->requests.size(), 2u);
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        const auto& request = portFactory->requests[index];
        EXPECT_EQ(request.slotNumber, index + 1);
        const auto state = std::dynamic_pointer_cast<ExoCardState>(request.card);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->slotNumber(), index + 1);
        ASSERT_NE(request.cardController, nullptr);
        // The socket controller and the card controller must be one object. The cast brings both
        // pointers to the same base type, so that their addresses can be compared.
        EXPECT_EQ(request.socketController.get(),
                  static_cast<Kestrune::IAudioSocketController*>(request.cardController.get()));
    }
    // Connections are asked for by index 0 and 1, although the ports above are numbered 1 and 2.
    EXPECT_EQ(connections->indexes, (std::vector<quint8>{0, 1}));

    const auto scanners = controller->createPortScanners();
    ASSERT_EQ(scanners.size(), 2u);
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        ASSERT_NE(scanners[index], nullptr);
        // The port and its scanner have to share one card state; with two, a change seen by the
        // scanner would not show up in the port.
        EXPECT_EQ(scanners[index]->exoCard(), portFactory->requests[index].card);
        EXPECT_EQ(scanners[index]->portToScan()->name(), QStringLiteral("EXO %1").arg(index + 1));
    }
    ASSERT_EQ(automixer->exoScanners.size(), 2u);
    // The automixer's pointers are weak and have to be locked for the comparison.
    EXPECT_EQ(automixer->exoScanners[0].lock(), scanners[0]);
    EXPECT_EQ(automixer->exoScanners[1].lock(), scanners[1]);
    EXPECT_TRUE(controller->running());
}

// A repeated open() does not reuse anything: scanners, card states, connections and ports are all
// made anew.
TEST_F(ExoControllerTest, SecondOpenRebuildsEverySlotObject)
{
    controller->open();
    // Holding the old scanners keeps their addresses in use, so a new scanner cannot be mistaken
    // for an old one that was freed.
    const auto first = controller->createPortScanners();
    const std::weak_ptr<Kestrune::Core::IExoPortScanner> oldScanner = first[0];
    controller->open();
    const auto second = controller->createPortScanners();

    EXPECT_NE(second[0], first[0]);
    EXPECT_NE(second[1], first[1]);
    EXPECT_NE(second[0]->exoCard(), first[0]->exoCard());
    EXPECT_EQ(connections->indexes, (std::vector<quint8>{0, 1, 0, 1}));
    EXPECT_EQ(portFactory->requests.size(), 4u);
}

// Follows the timer through open, close and reopen, and shows that pumping by hand neither starts
// nor stops it.
TEST_F(ExoControllerTest, PumpRunsEveryFiftyMillisecondsOnlyWhileOpen)
{
    controller->open();
    EXPECT_TRUE(controller->pumpTimer().isActive());
    EXPECT_EQ(controller->pumpTimer().interval(), 50);

    // Only the timer pumps here: the card arrives while the event loop runs.
    connections->emulator(0).connectExoCard(ExoCardType::LineIn);
    // Ends as soon as the card is seen, and after 40 turns at the latest. That is 8 seconds on the
    // test clock but roughly 2.4 seconds of real waiting.
    for (int step = 0; step < 40 && cardState(0)->connectedCard() != 21; ++step) {
        clock.advance(std::chrono::milliseconds(200));
        // Longer than the 50 ms interval, so that the timer gets to fire in each turn while the
        // event loop runs.
        QTest::qWait(60);
    }
    ASSERT_EQ(cardState(0)->connectedCard(), 21);
    controller->runExoControllerTasks();
    EXPECT_TRUE(controller->pumpTimer().isActive());

    controller->close();
    EXPECT_FALSE(controller->running());
    EXPECT_FALSE(controller->pumpTimer().isActive());
    // A pump by hand after close() must not start the timer again.
    controller->runExoControllerTasks();
    EXPECT_FALSE(controller->pumpTimer().isActive());

    // Closed: the card's removal goes unseen until someone pumps.
    connections->emulator(0).connectExoCard(ExoCardType::None);
    // Six seconds of test time and a running event loop would be enough for the removal to be
    // noticed if the timer were still pumping.
    for (int step = 0; step < 10; ++step) {
        clock.advance(std::chrono::milliseconds(600));
        QTest::qWait(60);
    }
    EXPECT_EQ(cardState(0)->connectedCard(), 21);
    // The slot objects survive close(), so rounds run by hand still reach them and the removal is
    // seen after all.
    for (int step = 0; step < 20 && cardState(0)->connectedCard() != 0; ++step)
        pump(std::chrono::milliseconds(600));
    EXPECT_EQ(cardState(0)->connectedCard(), 0);

    controller->open();
    EXPECT_TRUE(controller->pumpTimer().isActive());
}

// A slot can be the sync source only while its card is of a type that can supply a clock, and this
// table fixes the answer for each type listed.
TEST_F(ExoControllerTest, ExoSourcesNeedACardThatCanSupplyAClock)
{
    controller->open();
    struct Case
    {
        int type;
        bool canClock;
    };
    // The numbers are card type codes, with 0 for an empty slot. A card type added later needs a
    // row here with the answer expected from the controller.
    const Case cases[] = {{0, false},  {20, true},  {21, false}, {22, false}, {23, true},  {24, true},
                          {25, true},  {26, false}, {27, true},  {28, true},  {29, true},  {30, false},
                          {31, true},  {32, false}, {33, false}, {36, false}, {37, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The state is set directly, without an emulated card, because the answer depends on the
        // type alone.
        cardState(1)->setConnectedCardType(ExoCardType(c.type));
        EXPECT_EQ(controller->syncSourceCanBeSet(SyncSourceOption::SyncSourceExo2), c.canClock);
        // Slot 1 stays empty throughout, so a suitable card in slot 2 must not make slot 1
        // available.
        EXPECT_FALSE(controller->syncSourceCanBeSet(SyncSourceOption::SyncSourceExo1));
        for (auto other : {SyncSourceOption::SyncSourceInternal, SyncSourceOption::SyncSourceWordClock,
                           SyncSourceOption::SyncSourceLocalAes})
            EXPECT_TRUE(controller->syncSourceCanBeSet(other));
    }
}

// Both scanners are told about each change, slot 1 first. The chosen slot gets 0 if its card can
// supply a clock, and the value is 255 in the other cases.
TEST_F(ExoControllerTest, SyncSourceGoesToSlotOneThenSlotTwo)
{
    controller->open();
    // A microphone card cannot supply a clock, so choosing slot 1 in the first case still sends
    // 255 to both. Slot 2 holds a MADI card, which can, so the second case sends it 0.
    cardState(0)->setConnectedCardType(ExoCardType::MicIn);
    cardState(1)->setConnectedCardType(ExoCardType::Madi);
    struct Case
    {
        SyncSourceOption option;
        Calls expected;
    };
    const Case cases[] = {
        {SyncSourceOption::SyncSourceExo1, {"1:setSyncSource(255)", "2:setSyncSource(255)"}},
        {SyncSourceOption::SyncSourceExo2, {"1:setSyncSource(255)", "2:setSyncSource(0)"}},
        {SyncSourceOption::SyncSourceInternal, {"1:setSyncSource(255)", "2:setSyncSource(255)"}},
        {SyncSourceOption::SyncSourceWordClock, {"1:setSyncSource(255)", "2:setSyncSource(255)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.option));
        controller->setSyncSource(c.option);
        // Nothing may reach the scanners yet; the request only runs once events are processed.
        EXPECT_TRUE(takeCalls().empty());
        QCoreApplication::processEvents();
        EXPECT_EQ(takeCalls(), c.expected);
    }
    // With a Dante card in slot 1 the same option that gave 255 before now gives 0, so the card is
    // looked at when the request is made or run, not remembered from earlier.
    cardState(0)->setConnectedCardType(ExoCardType::Dante);
    controller->setSyncSource(SyncSourceOption::SyncSourceExo1);
    QCoreApplication::processEvents();
    EXPECT_EQ(takeCalls(), (Calls{"1:setSyncSource(0)", "2:setSyncSource(255)"}));
}

// Sends each kind of request from a worker thread and then sorts them by where they ran: received
// bytes and the reset in the worker, the others later in the controller's thread.
TEST_F(ExoControllerTest, RequestsOfOtherThreadsRunLaterInTheControllersThread)
{
    controller->open();
    logger->entries.clear();
    // Taken before the worker starts, so the connection list is not looked up while another thread
    // is using the controller.
    const auto& second = connections->connections.at(1);
    const auto& first = connections->connections.at(0);
    QThread* caller = nullptr;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        caller = QThread::currentThread();
        controller->setSyncSource(SyncSourceOption::SyncSourceInternal);
        controller->requestCardStatus(ExoSlotNumber::SecondSlot);
        controller->conformSlotToHardware(ExoSlotNumber::FirstSlot);
        controller->disconnectCard(ExoSlotNumber::FirstSlot);
        controller->updateExoCardFirmwareIfNeeded(ExoSlotNumber::FirstSlot);
        controller->updateExoCardTivaFirmwareTo(ExoSlotNumber::SecondSlot, QStringLiteral("a.bin"));
        controller->updateExoCardFpgaFirmwareTo(ExoSlotNumber::SecondSlot, QStringLiteral("b.bit"));
        const quint8 bytes[] = {0xA5, 0x01};
        controller->receiveExoData(1, bytes, 2);
        // Index 2 lies past the last slot, so these bytes must reach neither connection.
        controller->receiveExoData(2, bytes, 2);
        controller->resetSlotData(ExoSlotNumber::SecondSlot);
    }));
    thread->start();
    // The worker uses this test's locals by reference, and its results may be read only after it
    // has ended, so the test cannot go on without this.
    ASSERT_TRUE(thread->wait(5000));

    // At once, in the caller's thread: the bytes for slot index 1 and the reset.
    ASSERT_EQ(second->received, std::vector<std::string>{std::string("\xA5\x01", 2)});
    // The connection noted the thread that delivered the bytes, and it must be the worker itself.
    EXPECT_EQ(second->receivers, std::vector<QThread*>{caller});
    EXPECT_TRUE(first->received.empty());
    EXPECT_EQ(takeCalls(), Calls{"2:resetPortData"});
    EXPECT_EQ(controller->threads, std::vector<QThread*>{caller});
    // takeCalls() has emptied only the calls, so the threads are cleared here; otherwise the
    // worker's entry would fail the loop below.
    controller->threads.clear();

    // The queued requests run now, in the order they were posted. The disconnect and firmware
    // requests do not go through the scanner, so they add no entry to this list.
    QCoreApplication::processEvents();
    EXPECT_EQ(takeCalls(), (Calls{"1:setSyncSource(255)", "2:setSyncSource(255)", "2:requestCardStatus",
                                  "1:conformToHardware"}));
    // The test's thread created the controller, so the queued calls have to run here.
    for (QThread* ran : controller->threads)
        EXPECT_EQ(ran, QThread::currentThread());
    EXPECT_TRUE(logged("Start full EXO card update"));
    // A full update gets an upgrader even though slot 1 holds no card, unlike the two chosen-image
    // requests for slot 2.
    EXPECT_NE(controller->upgrader(0), nullptr);
    // No card in slot 2: the chosen-image requests do nothing.
    EXPECT_EQ(controller->upgrader(1), nullptr);
    ASSERT_FALSE(lines(2).empty());
    // The reset ran in the worker before any queued request, which makes its line the first one
    // for slot 2.
    EXPECT_EQ(lines(2).front(), "Reseting port data...");
}

// Slots 0 and 1 exist, so 2 is the first value past the end. Such requests leave no call, no bytes
// and no log line.
TEST_F(ExoControllerTest, OutOfRangeSlotsAreIgnored)
{
    controller->open();
    logger->entries.clear();
    const quint8 bytes[] = {1};
    controller->receiveExoData(2, bytes, 1);
    // The slot is valid here, but a block of zero bytes is dropped as well.
    controller->receiveExoData(0, bytes, 0);
    controller->resetSlotData(ExoSlotNumber(2));
    controller->requestCardStatus(ExoSlotNumber(2));
    controller->conformSlotToHardware(ExoSlotNumber(5));
    controller->disconnectCard(ExoSlotNumber(2));
    controller->updateExoCardFirmwareIfNeeded(ExoSlotNumber(2));
    // Needed so that a request wrongly queued for a slot out of range would show before the
    // checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_TRUE(connections->connections[0]->received.empty());
    EXPECT_TRUE(connections->connections[1]->received.empty());
    EXPECT_TRUE(logger->entries.empty());
}

// Goes through the requests one after another on slot 1: ignored while the slot is empty, then a
// TIVA image, an FPGA image and a full update, where each new request replaces the upgrader before
// it.
TEST_F(ExoControllerTest, FirmwareRequestsMakeTheSlotsUpgrader)
{
    ExoFirmwareImages images;
    const QString tivaFile = images.writeElsewhere(QStringLiteral("t.bin"), ExoFirmwareImages::tivaImage(3));
    const QString fpgaFile = images.writeElsewhere(QStringLiteral("f.bit"), ExoFirmwareImages::fpgaImage("2024"));
    controller->open();
    logger->entries.clear();

    // Nothing in slot 1 yet: the chosen-image requests are ignored without a line.
    controller->updateExoCardTivaFirmwareTo(ExoSlotNumber::FirstSlot, tivaFile);
    controller->updateExoCardFpgaFirmwareTo(ExoSlotNumber::FirstSlot, fpgaFile);
    QCoreApplication::processEvents();
    EXPECT_TRUE(logger->entries.empty());
    EXPECT_EQ(controller->upgrader(0), nullptr);

    // A card state that names a card while the library slot is still waiting for one: the
    // upgraders wait for the card to be ready.
    cardState(0)->setConnectedCardType(ExoCardType::LineIn);
    // Removes whatever the change of card type logged, so that the first line below comes from the
    // request.
    logger->entries.clear();
    controller->updateExoCardTivaFirmwareTo(ExoSlotNumber::FirstSlot, tivaFile);
    QCoreApplication::processEvents();
    ASSERT_FALSE(lines(1).empty());
    EXPECT_EQ(lines(1).front(), "Start TIVA update with firmware file: " + tivaFile.toStdString());
    const auto tiva = controller->upgrader(0);
    ASSERT_NE(tiva, nullptr);
    EXPECT_EQ(tiva->updateType(), Kestrune::Core::ExoCardUpdateType::TivaUpdate);
    // The chosen image is registered as soon as the upgrader exists, although no write has started
    // yet.
    EXPECT_NE(settings->updateFileFor(ExoCardType::LineIn, Quorvel::EXO::CardUpdateTarget::Tiva), nullptr);

    logger->entries.clear();
    controller->updateExoCardFpgaFirmwareTo(ExoSlotNumber::FirstSlot, fpgaFile);
    QCoreApplication::processEvents();
    EXPECT_EQ(lines(1).front(), "Start FPGA update");
    const auto fpga = controller->upgrader(0);
    ASSERT_NE(fpga, nullptr);
    // The local pointer still owns the earlier upgrader, so a different address proves that a new
    // one was made.
    EXPECT_NE(fpga, tiva);
    EXPECT_EQ(fpga->updateType(), Kestrune::Core::ExoCardUpdateType::FpgaUpdate);

    logger->entries.clear();
    controller->updateExoCardFirmwareIfNeeded(ExoSlotNumber::FirstSlot);
    QCoreApplication::processEvents();
    ASSERT_FALSE(lines(1).empty());
    EXPECT_EQ(lines(1).front(), "Start full EXO card update");
    ASSERT_NE(controller->upgrader(0), nullptr);
    // Read from the slot again, because the full update has replaced the FPGA upgrader held above.
    EXPECT_EQ(controller->upgrader(0)->updateType(), Kestrune::Core::ExoCardUpdateType::FullUpdate);
}

// While one image is registered, a second one for the same card type and target is refused. The
// controller therefore has to release the older upgrader before it registers the newer file.
TEST_F(ExoControllerTest, NewerChosenImageReplacesTheWaitingOne)
{
    ExoFirmwareImages images;
    const QString older = images.writeElsewhere(QStringLiteral("older.bin"), ExoFirmwareImages::tivaImage(3));
    const QString newer = images.writeElsewhere(QStringLiteral("newer.bin"), ExoFirmwareImages::tivaImage(4));
    controller->open();
    cardState(0)->setConnectedCardType(ExoCardType::LineIn);

    controller->updateExoCardTivaFirmwareTo(ExoSlotNumber::FirstSlot, older);
    // Both requests are queued before either runs, and they are then handled in order within one
    // round of events.
    controller->updateExoCardTivaFirmwareTo(ExoSlotNumber::FirstSlot, newer);
    QCoreApplication::processEvents();

    ASSERT_NE(controller->upgrader(0), nullptr);
    const auto image = settings->updateFileFor(ExoCardType::LineIn, Quorvel::EXO::CardUpdateTarget::Tiva);
    ASSERT_NE(image, nullptr);
    // The files carry versions 3 and 4, so 4 shows that the later request won.
    EXPECT_EQ(image->version(), 4u);

    // Reports the end as an upgrader would, using the index 0. Releasing the upgrader also takes
    // the chosen image out of the settings.
    controller->upgradeDone(0);
    EXPECT_EQ(settings->updateFileFor(ExoCardType::LineIn, Quorvel::EXO::CardUpdateTarget::Tiva), nullptr);
}

// The upgrade already ends while the request is being handled, so the controller must cope with a
// finish that arrives at once and keep no upgrader afterwards.
TEST_F(ExoControllerTest, ChosenImageThatCannotBeUsedEndsTheRequestAtOnce)
{
    controller->open();
    // Without a card in the slot the request would be ignored silently and the file never looked
    // at.
    cardState(1)->setConnectedCardType(ExoCardType::Madi);
    logger->entries.clear();
    controller->updateExoCardTivaFirmwareTo(ExoSlotNumber::SecondSlot, QStringLiteral("/no/such/image.bin"));
    QCoreApplication::processEvents();

    EXPECT_EQ(controller->upgrader(1), nullptr);
    EXPECT_FALSE(logger->texts(Quorvel::EXO::LogLevel::Warning).empty());
    EXPECT_TRUE(logged("EXO card upgrade finished."));
    EXPECT_TRUE(logged("Card upgrade done."));
}

// A finish is logged just once, and only for a slot that has an upgrader to release.
TEST_F(ExoControllerTest, UpgradeDoneReleasesTheSlotsUpgraderWithOneLine)
{
    controller->open();
    controller->updateExoCardFirmwareIfNeeded(ExoSlotNumber::FirstSlot);
    QCoreApplication::processEvents();
    ASSERT_NE(controller->upgrader(0), nullptr);
    logger->entries.clear();
    // The Info level is switched off, yet the Info line below is still expected, so that line must
    // not depend on the level being enabled.
    logger->setEnabled(Quorvel::EXO::LogLevel::Info, false);

    // Index 2 is out of range and index 1 has no upgrader. Both are passed over silently and leave
    // slot 1's upgrader alone.
    controller->upgradeDone(2);
    controller->upgradeDone(1);
    EXPECT_TRUE(logger->entries.empty());
    EXPECT_NE(controller->upgrader(0), nullptr);

    controller->upgradeDone(0);
    ASSERT_EQ(logger->entries.size(), 1u);
    EXPECT_EQ(logger->entries[0].text, "Card upgrade done.");
    EXPECT_EQ(logger->entries[0].slot, 1);
    EXPECT_EQ(logger->entries[0].level, Quorvel::EXO::LogLevel::Info);
    EXPECT_EQ(controller->upgrader(0), nullptr);

    // A repeated report finds the slot already released and adds no second line.
    controller->upgradeDone(0);
    EXPECT_EQ(logger->entries.size(), 1u);
}

// Listeners are told in the order they registered, with the one-based port number. Those that no
// longer exist are skipped without disturbing the rest.
TEST_F(ExoControllerTest, CardChangeTellsTheLiveStatusListenersInOrder)
{
    std::vector<std::string> heard;
    auto first = std::make_shared<RecordingStatusListener>(heard, "a");
    auto gone = std::make_shared<RecordingStatusListener>(heard, "b");
    auto last = std::make_shared<RecordingStatusListener>(heard, "c");
    controller->registerStatusListener(first);
    controller->registerStatusListener(gone);
    controller->registerStatusListener(last);
    controller->open();
    // Drops the only owner. The controller does not keep listeners alive, so this one is gone
    // before the first card change.
    gone.reset();

    cardState(1)->setConnectedCardType(ExoCardType::Madi);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:2", "c:2"}));

    // Registered while the controller is open, it joins at the end and hears of the next change.
    auto revived = std::make_shared<RecordingStatusListener>(heard, "d");
    controller->registerStatusListener(revived);
    heard.clear();
    cardState(0)->setConnectedCardType(ExoCardType::Aes);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "c:1", "d:1"}));
}

// Checks the link that the controller sets up between a scanner's signal and the library slot with
// the same index.
TEST_F(ExoControllerTest, HostEngineTypeOfASlotsScannerReachesItsLibrarySlot)
{
    controller->open();
    // Stops the timer but leaves the slots in place, so only bringUp() pumps them.
    controller->close();
    ASSERT_TRUE(bringUp(0, ExoCardType::LineIn));
    logger->entries.clear();
    const auto scanner = controller->made.at(0).lock();
    ASSERT_NE(scanner, nullptr);

    // Raised from outside in place of the scanner. True sends an overriding engine type to the
    // card, and the line is expected at once, without processing events.
    emit scanner->notifyHostEngineType(true);
    const auto firstLines = lines(1);
    ASSERT_EQ(firstLines.size(), 1u);
    EXPECT_NE(firstLines[0].find("Sending overriding host engine type with value: "), std::string::npos);
    // The other slot must stay silent, or the signal would have been linked to the wrong one.
    EXPECT_TRUE(lines(2).empty());

    logger->entries.clear();
    // False sends no value; the card is asked for its own engine type instead.
    emit scanner->notifyHostEngineType(false);
    ASSERT_EQ(lines(1).size(), 1u);
    EXPECT_NE(lines(1)[0].find("Requesting card engine type"), std::string::npos);
}

TEST_F(ExoControllerTest, DisconnectRequestReachesTheLibrarySlot)
{
    controller->open();
    controller->close();
    ASSERT_TRUE(bringUp(1, ExoCardType::LineIn));
    // Runs whatever the arrival of the card has queued, so it cannot mix with the lines of the
    // disconnect request.
    QCoreApplication::processEvents();
    logger->entries.clear();
    controller->disconnectCard(ExoSlotNumber::SecondSlot);
    // The request is only queued so far; the library slot hears of it when events are processed.
    EXPECT_TRUE(logger->entries.empty());
    QCoreApplication::processEvents();
    const auto slotTwo = lines(2);
    // Searched for among the slot's lines, because the disconnect may log others around it.
    EXPECT_NE(std::find(slotTwo.begin(), slotTwo.end(), "EXO SLOT: Disconnect card..."), slotTwo.end());
    EXPECT_TRUE(lines(1).empty());
    // The card state is emptied by the same round of events, with no further pump needed.
    EXPECT_EQ(cardState(1)->connectedCard(), 0);
}

// Covers the whole way from an emulated card through the pumped library slot and the card state to
// the status listener.
TEST_F(ExoControllerTest, EmulatedCardBecomesTheSlotsConnectedCard)
{
    std::vector<std::string> heard;
    auto engine = std::make_shared<RecordingStatusListener>(heard, "engine");
    controller->registerStatusListener(engine);
    controller->open();
    controller->close(); // the test pumps by hand
    EXPECT_TRUE(bringUp(0, ExoCardType::LineIn));
    EXPECT_EQ(cardState(1)->connectedCard(), 0);
    // One arrival gives exactly one report, although it took several rounds of pumping, and it
    // names port 1 for index 0.
    EXPECT_EQ(heard, std::vector<std::string>{"engine:1"});
}
