#include "tests/core/exo/ExoPortScannerFixture.h"

#include <QSemaphore>
#include <QThread>

#include <functional>

using namespace Kestrune::Core;
using Quorvel::EXO::ExoCardType;
using Calls = std::vector<std::string>;
namespace Exo = Quorvel::EXO;

namespace {

// A Dante 64x96 card that notes the thread of the requests a conform makes.
class ThreadNotingDanteCard : public RecordingLibraryDante6496Card
{
public:
    void requestCardStatus() override
    {
        threads.push_back(QThread::currentThread());
        RecordingLibraryDante6496Card::requestCardStatus();
    }
    void requestSocketParameters() override
    {
        threads.push_back(QThread::currentThread());
        RecordingLibraryDante6496Card::requestSocketParameters();
    }
    std::vector<QThread*> threads;
};

// The scanner in a thread of its own, as in the console, where the card library is pumped;
// the test's thread plays the session loader and the interface.
class ExoPortScannerThreadTest : public ExoPortScannerFixture
{
protected:
    ExoPortScannerThreadTest()
    {
        scanner->moveToThread(&worker);
        worker.start();
    }
    ~ExoPortScannerThreadTest() override
    {
        gate.release(100);
        worker.quit();
        worker.wait();
        scanner.reset();
    }

    // Runs the work in the scanner's thread and waits for it.
    void inScanner(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(scanner.get(), work, Qt::BlockingQueuedConnection);
    }
    void sync()
    {
        inScanner([] {});
    }
    // Makes the card the slot's in the scanner's thread, with the sync source it is sent
    // afterwards.
    void insertInScanner(std::shared_ptr<IExoCardHardwareProvider> provider, std::shared_ptr<Exo::IExoCard> card)
    {
        inScanner([&] { insert(provider, card); });
        sync();
    }
    // Keeps the scanner's thread busy until `open`.
    void hold()
    {
        QMetaObject::invokeMethod(scanner.get(), [this] { gate.acquire(); }, Qt::QueuedConnection);
    }
    void open()
    {
        gate.release();
        sync();
    }

    // A read-only port, the session loaded and a Dante 64x96 card made in the scanner's
    // thread; the port is left as the conforms find it.
    std::shared_ptr<ThreadNotingDanteCard> readOnlyWithDante()
    {
        conformer->forward = false;
        setSocketControlMode(SocketControlMode::ReadOnly);
        const auto card = std::make_shared<ThreadNotingDanteCard>();
        scanner->afterSessionLoad();
        insertInScanner(std::make_shared<ListedHardwareProvider>(), card);
        card->takeCalls();
        card->threads.clear();
        conformer->takeCalls();
        return card;
    }

    QThread worker;
    QSemaphore gate;
};

} // namespace

TEST_F(ExoPortScannerThreadTest, AfterSessionLoadSetsTheFlagAtOnceAndConformsInTheScannersThread)
{
    const auto card = readOnlyWithDante();
    scanner->unloadSession();

    hold();
    scanner->afterSessionLoad();
    EXPECT_TRUE(conformer->takeCalls().empty());
    open();
    auto conforms = conformer->takeCalls();
    ASSERT_EQ(conforms.size(), 1u);
    EXPECT_EQ(conforms[0].type, ConformType::Soft);
    EXPECT_EQ(conforms[0].thread, &worker);
    EXPECT_EQ(card->takeCalls(), (Calls{"requestCardStatus", "requestSocketParameters"}));
    EXPECT_EQ(card->threads, (std::vector<QThread*>{&worker, &worker}));

    // The flag changes when the call is made, not when the conform runs.
    hold();
    scanner->afterSessionLoad();
    scanner->unloadSession();
    open();
    EXPECT_TRUE(conformer->takeCalls().empty());
}

TEST_F(ExoPortScannerThreadTest, ResetPortDataEmptiesThePortAtOnceAndConformsInTheScannersThread)
{
    const auto card = readOnlyWithDante();
    addPortDevice(DeviceType::Dante);

    hold();
    scanner->resetPortData();
    EXPECT_TRUE(portDevices().empty());
    EXPECT_EQ(port->portDeviceType(), PortDeviceType::Empty);
    EXPECT_TRUE(conformer->takeCalls().empty());
    open();
    const auto conforms = conformer->takeCalls();
    ASSERT_EQ(conforms.size(), 1u);
    EXPECT_EQ(conforms[0].type, ConformType::Hard);
    EXPECT_EQ(conforms[0].thread, &worker);
    EXPECT_EQ(card->threads, (std::vector<QThread*>{&worker, &worker}));
}

TEST_F(ExoPortScannerThreadTest, LoadSessionConformsAtOnceButSpeaksToTheCardFromTheScannersThread)
{
    const auto card = readOnlyWithDante();

    hold();
    scanner->loadSession(session);
    const auto conforms = conformer->takeCalls();
    ASSERT_EQ(conforms.size(), 1u);
    EXPECT_EQ(conforms[0].type, ConformType::Hard);
    EXPECT_EQ(conforms[0].thread, QThread::currentThread());
    EXPECT_TRUE(card->calls.empty());
    open();
    EXPECT_EQ(card->takeCalls(), (Calls{"requestCardStatus", "requestSocketParameters"}));
    EXPECT_EQ(card->threads, (std::vector<QThread*>{&worker, &worker}));
}

TEST_F(ExoPortScannerThreadTest, QueriesFromAnotherThreadReadNeitherCardNorProvider)
{
    scanner->start();
    session->sampleRateValue = SampleRate::SampleRate48kHz;
    const auto provider = std::make_shared<ListedHardwareProvider>(std::vector<std::shared_ptr<HardwareDevice>>{
        hardwareFactory->createHardwareDevice(PortDeviceType::Madi, DeviceType::StageboxK6, 1)});
    insertInScanner(provider, std::make_shared<RecordingLibraryMadiCard>());
    provider->readers.clear();

    EXPECT_TRUE(scanner->connectedHardwareSupported());
    EXPECT_FALSE(scanner->conformsToCurrentHardware()) << "the conform was refused: the port is still empty";
    EXPECT_TRUE(provider->readers.empty());

    // The rack does not run at 96 kHz: the answer follows the session's rate.
    session->sampleRateValue = SampleRate::SampleRate96kHz;
    samplerate->setData(session);
    sync();
    EXPECT_FALSE(scanner->connectedHardwareSupported());

    // Without a card nothing is unsupported, and the empty port matches.
    inScanner([&] { scanner->cardRemovedFromSlot(); });
    EXPECT_TRUE(scanner->connectedHardwareSupported());
    EXPECT_TRUE(scanner->conformsToCurrentHardware());
    for (QThread* reader : provider->readers)
        EXPECT_EQ(reader, &worker);
}

TEST_F(ExoPortScannerThreadTest, AutomixerAndStatusRequestsRunInTheScannersThread)
{
    const auto card = std::make_shared<ThreadNotingDanteCard>();
    insertInScanner(std::make_shared<ListedHardwareProvider>(), card);
    card->threads.clear();
    card->takeCalls();

    scanner->requestCardStatus();
    sync();
    EXPECT_EQ(card->takeCalls(), Calls{"requestCardStatus"});
    EXPECT_EQ(card->threads, std::vector<QThread*>{&worker});

    const auto amm = std::make_shared<RecordingLibraryAmmCard>();
    insertInScanner(std::make_shared<ListedHardwareProvider>(), amm);
    amm->takeCalls();
    scanner->setAutomixerFloor(MixerType::B, -40.0f);
    scanner->setAutomixerMemberWeight(7, -3.5f);
    sync();
    EXPECT_EQ(amm->takeCalls(), (Calls{"setNoiseFloor 1 -40", "setChannelWeighting 7 -3"}));
}
