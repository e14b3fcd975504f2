/*
 * Requests made on the controller are checked by what arrives at a recording card. A request for a
 * card is queued, so a test first makes the calls, then runs the event loop, and then compares the
 * recorded calls with their order and arguments. The current card's type decides which requests
 * get through, and the others vanish without a log line. Trim and frequency are the exception:
 * they end as errors in the logger. The last test moves the controller to a second thread and
 * checks that the card is called there.
 */
#include "core/exo/ExoCardSocketController.h"
#include "core/exo/ExoLogger.h"
#include "tests/support/CapturingExoLogger.h"
#include "tests/support/FakeConsoleSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingLibraryExoCards.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <memory>
#include <string>
#include <vector>

using Kestrune::SocketType;
using Kestrune::Core::ExoCardSocketController;
using Kestrune::Core::RazidIpConfig;
using Quorvel::EXO::LogLevel;
using Calls = std::vector<std::string>;

namespace {

class ExoCardSocketControllerTest : public ::testing::Test
{
protected:
    // Makes the card current and hands back the shared pointer, so that a test can read the
    // recorded calls or give up its own hold on the card.
    template <typename Card>
    std::shared_ptr<Card> insert()
    {
        auto card = std::make_shared<Card>();
        controller.setCurrentExoCard(card);
        return card;
    }

    // Declared before the controller, whose initialiser copies this pointer.
    std::shared_ptr<CapturingExoLogger> logger = std::make_shared<CapturingExoLogger>();
    ExoCardSocketController controller{logger, 1};
};

} // namespace

TEST_F(ExoCardSocketControllerTest, PreampRequestsReachACardWithThePreampFaces)
{
    auto card = insert<RecordingLibraryDante6496Card>();

    controller.setSocketMicLineMode(3, SocketType::MicLineInput, true);
    // The socket number reaches the card in 8 bits, so 300 arrives as 300 - 256 = 44.
    controller.setSocketGain(300, SocketType::None, -6.0f);
    controller.setSocketPhantom(5, SocketType::LocalAnalogInput, true);
    controller.setSocketPad(2, SocketType::None, false);
    EXPECT_TRUE(card->calls.empty()) << "requests are queued, also within the controller's own thread";

    QCoreApplication::processEvents();
    // The mic/line mode and the pad end in the same card call, setSocketInputPad, with the flag
    // passed on unchanged.
    EXPECT_EQ(card->takeCalls(), (Calls{"setSocketInputPad 3 true", "setSocketGain 44 -6",
                                        "setSocketPhantomPower 5 true", "setSocketInputPad 2 false"}));
    EXPECT_TRUE(logger->entries.empty());
}

TEST_F(ExoCardSocketControllerTest, RazidAndHydraSettings)
{
    auto razid = insert<RecordingLibraryRazidCard>();
    // The card takes the two ports in the reverse order, so 5000, 6000 is recorded as 6000 5000.
    controller.updateRazidExternalPorts(5000, 6000);
    controller.updateRazidDeviceName(QString::fromUtf8("Bühne"));
    controller.updateRazidStaticIpConfig(RazidIpConfig(0xC0A8010A, 0xFFFFFF00, 0xC0A80101, true));
    controller.writeRazidUsbLog();
    controller.updateHydraNetworkId(7);
    controller.setSocketGain(1, SocketType::None, 3.0f);
    QCoreApplication::processEvents();
    // The addresses are recorded as decimal numbers, for example 0xFFFFFF00 as 4294967040, and the
    // device name as UTF-8, where the umlaut takes two bytes.
    EXPECT_EQ(razid->takeCalls(),
              (Calls{"setExternalControlPorts 6000 5000", "setDeviceName B\xc3\xbchne",
                     "setStaticNetworkSetup 3232235786 4294967040 3232235777 true", "writeCardDataToUsbLog"}))
        << "the Hydra id and the gain are not for this card";

    auto hydra = insert<RecordingLibraryHydraCard>();
    controller.updateHydraNetworkId(7);
    controller.updateRazidDeviceName(QStringLiteral("Stage"));
    QCoreApplication::processEvents();
    EXPECT_EQ(hydra->takeCalls(), Calls{"setHydraId 7"});
    // takeCalls emptied this list above, so a request sent to the replaced card would show up
    // here.
    EXPECT_TRUE(razid->calls.empty());
}

TEST_F(ExoCardSocketControllerTest, RequestsACardCannotTakeAreDropped)
{
    controller.setSocketGain(1, SocketType::None, 3.0f);
    QCoreApplication::processEvents(); // before any card

    auto mic = insert<RecordingLibraryMicCard>();
    controller.setSocketPad(1, SocketType::None, true);
    controller.setSocketMicLineMode(1, SocketType::None, true);
    controller.setSocketGain(1, SocketType::None, 3.0f);
    QCoreApplication::processEvents();
    EXPECT_EQ(mic->takeCalls(), Calls{"setSocketGain 1 3"}) << "a mic card has no pad";

    controller.setSocketGain(2, SocketType::None, 3.0f);
    // The gain request is still queued when the test lets go of its pointer, so it runs after the
    // card was given up.
    mic.reset(); // the library dropped the card before the request ran
    QCoreApplication::processEvents();
    EXPECT_TRUE(logger->entries.empty());
}

TEST_F(ExoCardSocketControllerTest, TrimAndFrequencyAreRefusedWithAnError)
{
    auto card = insert<RecordingLibraryDante6496Card>();
    controller.setSocketTrim(1, SocketType::None, -3.0f);
    controller.setSocketFrequency(1, SocketType::None, 1000);
    QCoreApplication::processEvents();

    EXPECT_TRUE(card->calls.empty());
    EXPECT_EQ(logger->texts(LogLevel::Error), (std::vector<std::string>{"Setting trim for EXO socket is not supported!",
                                                                        "Setting frequency for EXO socket is not supported!"}));
    EXPECT_EQ(logger->entries.at(0).slot, 1);
    EXPECT_EQ(logger->enabledQuestions, 0) << "written without asking";

    // Through the console's logger they are critical messages of the slot.
    LogCapture capture;
    ExoCardSocketController second(std::make_shared<Kestrune::Core::ExoLogger>(std::make_shared<FakeConsoleSettings>()), 2);
    // No event loop runs before the check and this controller was given no card, so the refusal is
    // logged within the call itself.
    second.setSocketTrim(1, SocketType::None, 1.0f);
    EXPECT_EQ(capture.messages(QtCriticalMsg), QStringList{"EXO 2 Setting trim for EXO socket is not supported!"});
}

TEST(ExoCardSocketControllerThreadTest, RequestsFromAnotherThreadRunInTheControllersThread)
{
    // Notes the thread that setHydraId runs in before passing the call on to the recording.
    class ThreadNotingHydraCard : public RecordingLibraryHydraCard
    {
    public:
        void setHydraId(std::uint8_t id) override
        {
            thread = QThread::currentThread();
            RecordingLibraryHydraCard::setHydraId(id);
        }
        QThread* thread = nullptr;
    };

    QThread engineThread;
    // Created with new and without a parent: moveToThread refuses an object that has a parent, and
    // deleteLater destroys the controller when the thread finishes.
    auto* controller = new ExoCardSocketController(std::make_shared<CapturingExoLogger>(), 2);
    auto card = std::make_shared<ThreadNotingHydraCard>();
    controller->setCurrentExoCard(card);
    controller->moveToThread(&engineThread);
    QObject::connect(&engineThread, &QThread::finished, controller, &QObject::deleteLater);
    engineThread.start();

    // Blocking until the empty call has run also makes it sound to read the card's fields from
    // this thread. The controller has to live in a running thread other than the caller's, or the
    // blocking call would deadlock.
    controller->updateHydraNetworkId(9);
    // Runs after every request posted before it.
    QMetaObject::invokeMethod(controller, [] {}, Qt::BlockingQueuedConnection);

    EXPECT_EQ(card->calls, Calls{"setHydraId 9"});
    EXPECT_EQ(card->thread, &engineThread);
    engineThread.quit();
    ASSERT_TRUE(engineThread.wait(5000));
}
