/*
 * Drives an ExoController over two emulated slots and checks the result from three sides: the
 * frames and card code each slot gives back, the log lines of the emulation, and the requests
 * noted by a recording core controller. The fixture builds ports and cards, and makeController
 * adds the emulation, so it has to run before slotLink is used. An emulation made in the calling
 * thread shows its effect as soon as a call returns. The test that makes it in the engine thread
 * waits for log lines instead. Reading a slot consumes its frames, so each test drains and
 * compares them before asking for the card code.
 */
#include "core/io/LocalPortScanner.h"
#include "core/io/Port.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/FakeExoPortScanner.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingExoController.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/ui/ModelChecker.h"
#include "tests/ui/exo/ExoCardFixture.h"
#include "tests/ui/exo/ExoFrames.h"
#include "ui/exo/ExoCard.h"
#include "ui/exo/ExoController.h"
#include "ui/exo/ExoEmulation.h"
#include "ui/exo/RackModel.h"
#include "ui/io/Port.h"

#include "exo/IExoConnection.h"
#include "exo/IExoLogger.h"
#include "exo/emulation/ExoEmulator.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>


namespace {

using Kestrune::UI::ExoController;
using UserInterface::Port;

// Upper bound in milliseconds for the waits. A wait ends as soon as its condition holds, so a
// larger value only slows failing runs.
constexpr int WaitMs = 5000;

// The card library's log lines with the thread that wrote each.
class ThreadRecordingExoLogger : public Quorvel::EXO::IExoLogger
{
public:
    struct Line
    {
        std::uint8_t slot;
        QString text;
        // Kept only to compare against a known thread, never dereferenced.
        QThread* thread;
    };

    bool enabled(Quorvel::EXO::LogLevel) const override { return true; }
    // May run in the engine thread while the GUI thread polls the lines, hence the lock around the
    // shared vector. The thread is taken here, in the call itself, so it is the one that did the
    // logging.
    void log(Quorvel::EXO::LogLevel, std::uint8_t slot, const std::string& text) override
    {
        QMutexLocker locker(&m_mutex);
        m_lines.push_back({slot, QString::fromStdString(text), QThread::currentThread()});
    }
    // Hands out a copy made under the lock, so callers can walk the lines while further ones
    // arrive.
    std::vector<Line> lines() const
    {
        QMutexLocker locker(&m_mutex);
        return m_lines;
    }
    QStringList texts(std::uint8_t slot) const
    {
        QStringList result;
        // Goes through lines() without locking here: the mutex is not recursive, and taking it
        // twice in one thread would deadlock.
        for (const Line& line : lines())
            if (line.slot == slot)
                result << line.text;
        return result;
    }
    void clear()
    {
        QMutexLocker locker(&m_mutex);
        m_lines.clear();
    }

private:
    // Mutable because the const readers have to lock it too.
    mutable QMutex m_mutex;
    std::vector<Line> m_lines;
};

class ExoControllerTest : public ExoCardFixture
{
protected:
    // The expansion ports get numbers 3 and 4 while their slots count from 0, and the local port
    // is number 1. Tests can thus tell a port number from a slot number.
    ExoControllerTest()
        : first(makeSlot(3, Kestrune::ExoSlotNumber::FirstSlot))
        , second(makeSlot(4, Kestrune::ExoSlotNumber::SecondSlot))
    {
        firstPort = new Port(std::make_shared<FakeExoPortScanner>(first.port), nullptr, &owner);
        secondPort = new Port(std::make_shared<FakeExoPortScanner>(second.port), nullptr, &owner);
        auto local = std::make_shared<Kestrune::Core::Port>(Kestrune::Core::PortType::PortLocal, 1,
                                                            QStringLiteral("Local"),
                                                            std::vector<std::shared_ptr<KestruneCore::IIODevice>>{});
        // A port that is no expansion slot, used to check that requests for it go nowhere.
        localPort = new Port(std::make_shared<Kestrune::Core::LocalPortScanner>(local, nullptr), nullptr, &owner);
        firstCard = new Kestrune::UI::ExoCard(first.port.get(), firstPort);
        secondCard = new Kestrune::UI::ExoCard(second.port.get(), secondPort);
    }

    // The controller over an emulation made in the calling thread.
    std::unique_ptr<ExoController> makeController(std::shared_ptr<Kestrune::UI::ExoEmulation> withEmulation = nullptr)
    {
        // Kept in the fixture so that slotLink reads the very emulation the controller plugs cards
        // into. Without an argument it is made here, in the calling thread, and plugging needs no
        // wait.
        emulation = withEmulation ? withEmulation : std::make_shared<Kestrune::UI::ExoEmulation>(emulationLogger);
        // The position in the vector is the slot: firstPort is slot 0 and secondPort slot 1.
        return std::make_unique<ExoController>(emulation, std::vector<Port*>{firstPort, secondPort},
                                               std::vector<Kestrune::UI::ExoCard*>{firstCard, secondCard},
                                               coreController);
    }

    // Dereferences the emulation, so makeController must have run first.
    Quorvel::EXO::IExoConnection& slotLink(unsigned char slot) { return *emulation->connection(slot); }

    QStringList cardChanges() const
    {
        // Looks at slot 1 alone; changes in slot 0 are not counted.
        return emulationLogger->texts(1).filter(QRegularExpression(QStringLiteral("^Emulating EXO card changed")));
    }

    Slot first;
    Slot second;
    QObject owner;
    Port* firstPort;
    Port* secondPort;
    Port* localPort;
    Kestrune::UI::ExoCard* firstCard;
    Kestrune::UI::ExoCard* secondCard;
    std::shared_ptr<ThreadRecordingExoLogger> emulationLogger = std::make_shared<ThreadRecordingExoLogger>();
    std::shared_ptr<RecordingExoController> coreController = std::make_shared<RecordingExoController>();
    std::shared_ptr<Kestrune::UI::ExoEmulation> emulation;
};

TEST_F(ExoControllerTest, ListsTheTwoExpansionPortsForEveryRole)
{
    auto controller = makeController();
    ModelChecker checker(controller.get(), ModelChecker::RoleTypes::Free);
    EXPECT_EQ(controller->rowCount(), 2);
    EXPECT_EQ(controller->roleNames().value(Qt::UserRole + 1), "modelData");
    // A named role, the display role and a role without a name (Qt::UserRole + 7) must all give
    // the port, so the model may not choose by role.
    for (int role : {int(Qt::DisplayRole), int(Qt::UserRole) + 1, int(Qt::UserRole) + 7}) {
        EXPECT_EQ(controller->data(controller->index(0), role).value<Port*>(), firstPort);
        EXPECT_EQ(controller->data(controller->index(1), role).value<Port*>(), secondPort);
    }
    EXPECT_FALSE(controller->rackUpdating());
    EXPECT_TRUE(controller->rackModel());
    // The rack model is a child of the controller and is destroyed with it.
    EXPECT_EQ(controller->rackModel()->parent(), controller.get());
}

// Rack type 14 is announced as rack code 3, then one "41" frame follows for each card as position
// and card code. Positions 0 to 3 hold code 2, and 7 and 8 hold code 1, so the numbering has a
// gap.
TEST_F(ExoControllerTest, MadiCardGetsTheChosenRackAndItsCards)
{
    auto controller = makeController();
    controller->setRackType(14);
    controller->connectExoCard(1, Port::Madi);

    EXPECT_EQ(emulationLogger->texts(1).value(0), QStringLiteral("Emulating EXO card changed to MADI."));
    // Has to come before pluggedCardCode, which throws away whatever is still waiting.
    EXPECT_EQ(drainFrames(slotLink(1)), QStringList({"36 0 1", "40 0 3", "41 0 0 2", "41 0 1 2", "41 0 2 2",
                                                     "41 0 3 2", "41 0 7 1", "41 0 8 1"}));
    EXPECT_EQ(pluggedCardCode(slotLink(1)), 20);
    // Plugging slot 1 must leave slot 0 without a single log line.
    EXPECT_TRUE(emulationLogger->texts(0).isEmpty());
}

TEST_F(ExoControllerTest, RackChoicesAndRackCodesReachTheEmulator)
{
    auto controller = makeController();
    struct Case
    {
        int rackType;
        int rackCode;
    };
    // Rack type as the controller takes it, against the code sent to the emulator. The two run in
    // different orders, so no fixed offset can replace the table. Type 14 is covered by the MADI
    // test above.
    const Case racks[] = {{15, 6}, {16, 2}, {17, 4}, {18, 5}, {19, 1}};
    for (const Case& c : racks) {
        SCOPED_TRACE(c.rackType);
        // Empties the slot so that each round plugs a card afresh.
        controller->disconnectExoCard(0);
        controller->setRackType(c.rackType);
        controller->connectExoCard(0, Port::MadiCat5);
        const QStringList frames = drainFrames(slotLink(0));
        // The second frame names the rack; the first is the "36" frame of the plugged card.
        EXPECT_EQ(frames.value(1), QStringLiteral("40 0 %1").arg(c.rackCode));
    }

    // Every rack card of the K4 rack in its position, counted from the top slot down.
    controller->setRackType(17);
    Kestrune::UI::RackModel* rack = controller->rackModel();
    // Rows run against positions: row 0 is position 3. Option 10 there comes out as "41 0 3 8",
    // while row 3 with option 1 comes out as "41 0 0 2".
    const std::pair<int, int> choices[] = {{0, 10}, {1, 8}, {2, 2}, {3, 1}}; // row, option
    for (const auto& [row, option] : choices)
        rack->setData(rack->index(row), option, Kestrune::UI::RackModel::SelectedCardIndexRole);
    // Plugs the card again after the choices are made, so the frames below describe the rack as
    // chosen. The list is exact, so neither the choices nor the disconnection may leave extra
    // frames waiting.
    controller->disconnectExoCard(0);
    controller->connectExoCard(0, Port::Madi);
    EXPECT_EQ(drainFrames(slotLink(0)),
              QStringList({"36 0 1", "40 0 4", "41 0 0 2", "41 0 1 4", "41 0 2 1", "41 0 3 8"}));
}

TEST_F(ExoControllerTest, CardTypesPlugTheirCardCodes)
{
    auto controller = makeController();
    // Gives the rack model cards to offer. With an empty rack the check for missing rack frames
    // would prove nothing.
    controller->setRackType(14);
    const std::pair<int, int> codes[] = {
        {Port::LineIn, 21},    {Port::LineOut, 22}, {Port::Aes, 23},       {Port::Hydra, 29},
        {Port::Aviom, 26},     {Port::Dante, 27},   {Port::SoundGrid, 25}, {Port::MicIn, 30},
        {Port::Automixer, 33}, {Port::DurivEvuduMe, 34}, {Port::V2424, 32}, {Port::Dante6496, 31},
        {Port::Razid, 36},     {Port::Avb, 37},
    };
    for (const auto& [type, code] : codes) {
        SCOPED_TRACE(type);
        // No disconnection in between: each card replaces the one before it in the same slot.
        controller->connectExoCard(0, type);
        // No rack behind anything but a MADI card, whatever the rack model holds.
        for (const QString& frame : drainFrames(slotLink(0)))
            EXPECT_FALSE(frame.startsWith(QLatin1String("40 ")) || frame.startsWith(QLatin1String("41 ")));
        // Asked last, because the query drains the slot and would swallow the frames checked
        // above.
        EXPECT_EQ(pluggedCardCode(slotLink(0)), code);
    }
}

TEST_F(ExoControllerTest, TypesWithoutACardChangeNothingAndDisconnectEmpties)
{
    auto controller = makeController();
    controller->connectExoCard(0, Port::Dante);
    EXPECT_EQ(pluggedCardCode(slotLink(0)), 27);
    // Drops the line of the Dante card, so that any line found in the loop stems from a refused
    // type.
    emulationLogger->clear();
    // Named types that have no card to plug, and the bare numbers 20 and -1. Each must leave the
    // Dante card, code 27, where it is.
    for (int type : {int(Port::Optocore), int(Port::Empty), int(Port::LocalIO), 20, -1}) {
        controller->connectExoCard(0, type);
        EXPECT_TRUE(emulationLogger->texts(0).isEmpty()) << type;
        EXPECT_EQ(pluggedCardCode(slotLink(0)), 27) << type;
    }
    controller->disconnectExoCard(0);
    EXPECT_EQ(emulationLogger->texts(0), QStringList{"Emulating EXO card changed to None."});
    EXPECT_EQ(pluggedCardCode(slotLink(0)), -1);

    // The slot number's low byte picks the emulator.
    controller->connectExoCard(257, Port::MicIn);
    EXPECT_EQ(pluggedCardCode(slotLink(1)), 30);
}

TEST_F(ExoControllerTest, PluggingRunsInTheEmulationThreadInOrder)
{
    std::shared_ptr<Kestrune::UI::ExoEmulation> engineEmulation;
    // Made inside the engine thread, because the test expects the plugging to run where the
    // emulation was made and not where the controller is called.
    inEngineThread([&] { engineEmulation = std::make_shared<Kestrune::UI::ExoEmulation>(emulationLogger); });
    auto controller = makeController(engineEmulation);
    controller->setRackType(14);

    controller->connectExoCard(1, Port::Madi);
    controller->disconnectExoCard(1);
    controller->connectExoCard(1, Port::Razid);
    // Waits for the last of the three changes. If order is kept, the two before it are logged by
    // then, and the lines can be compared without more waiting.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return emulationLogger->texts(1).contains(QStringLiteral("Emulating EXO card changed to RAZID.")); },
        WaitMs));

    QStringList texts;
    // Walks the lines of all slots, so a change logged for slot 0 would also break the comparison
    // below.
    for (const auto& line : emulationLogger->lines()) {
        if (!line.text.startsWith(QLatin1String("Emulating EXO card changed")))
            continue;
        texts << line.text;
        EXPECT_EQ(line.thread, &engineThread) << line.text.toStdString();
    }
    EXPECT_EQ(texts, QStringList({"Emulating EXO card changed to MADI.", "Emulating EXO card changed to None.",
                                  "Emulating EXO card changed to RAZID."}));

    // The engine thread pumps the same slot, as the card library does, while the GUI thread
    // keeps plugging.
    QTimer* pump = nullptr;
    // A QTimer has to be started and deleted in the thread it lives in, so it is created there,
    // and it is deleted through inEngineThread as well.
    inEngineThread([this, &pump] {
        pump = new QTimer;
        // Connected without a context object, so the lambda runs in the thread that emits timeout,
        // the engine thread. The link is fetched once, when the connection is made.
        QObject::connect(pump, &QTimer::timeout, [link = emulation->connection(1)] {
            const std::string request =
                Quorvel::EXO::ExoMessage(Quorvel::EXO::ExoMessageType::CardStatus, 0, {}).serialize();
            link->write(request.data(), static_cast<unsigned long>(request.size()));
            char block[2048];
            // The empty body is intended: answers are read and dropped so that they do not pile
            // up. A read of 0 also ends the loop.
            while (link->readCount() > 0 && link->read(block, sizeof block) > 0) {
            }
        });
        // An interval of 0 fires on every pass of the event loop, which gives the plugging as many
        // chances to collide as possible.
        pump->start(0);
    });
    // Even rounds plug Dante and odd ones MADI, so each call is a real change of card and must log
    // a line.
    for (int round = 0; round < 200; ++round)
        controller->connectExoCard(1, round % 2 ? Port::Madi : Port::Dante);
    controller->disconnectExoCard(1);
    // Three changes above, two hundred alternations and the final disconnection.
    EXPECT_TRUE(QTest::qWaitFor([this] { return cardChanges().size() == 204; }, WaitMs)) << cardChanges().size();
    // Index 203 is the last of the 204 lines, so the disconnection did not overtake any
    // alternation.
    EXPECT_EQ(cardChanges().value(203), QStringLiteral("Emulating EXO card changed to None."));
    inEngineThread([pump] { delete pump; });
}

TEST_F(ExoControllerTest, RackTypeTakesOnlyStageRacks)
{
    auto controller = makeController();
    QSignalSpy changed(controller.get(), &ExoController::rackTypeChanged);
    // Set by property name, so the property declaration is tested along with the setter.
    controller->setProperty("rackType", 16);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(controller->rackType(), 16);
    EXPECT_EQ(controller->rackModel()->rowCount(), 14);
    // 13 and 20 lie just outside the accepted range of 14 to 19. A refused value must leave the
    // type, the rows and the signal count as they were.
    for (int refused : {0, 13, 20, -1}) {
        controller->setProperty("rackType", refused);
        EXPECT_EQ(controller->rackType(), 16) << refused;
    }
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(controller->rackModel()->rowCount(), 14);
}

// Switching emulation off is announced by the signal but has no effect, and a slot number beyond
// the two slots, such as 5, is reported as emulated too.
TEST_F(ExoControllerTest, EmulationStaysInForce)
{
    auto controller = makeController();
    QSignalSpy changed(controller.get(), &ExoController::emulationEnabledChanged);
    // Opened after the controller is made, so messages from its construction are not counted.
    LogCapture log;
    controller->setEmulationEnabled(0, false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(controller->emulationEnabled(0));
    EXPECT_TRUE(controller->emulationEnabled(5));
    EXPECT_EQ(log.messages(QtDebugMsg).count(QStringLiteral("!!!! Using EXO emulation !!!!")), 2);
}

TEST_F(ExoControllerTest, FirmwareVersionsComeFromTheImagesOfTheConvertedCardCode)
{
    // The conversion used for firmware lookup is narrower than plugging: Razid and Avb give 0 here
    // although their cards plug as 36 and 37. Unknown numbers such as 99 give 0 as well.
    const std::pair<int, int> conversions[] = {
        {Port::Madi, 20},     {Port::MadiCat5, 24}, {Port::LineIn, 21},    {Port::LineOut, 22},
        {Port::Aes, 23},      {Port::Hydra, 29},    {Port::Aviom, 26},     {Port::Dante, 27},
        {Port::Optocore, 0},  {Port::SoundGrid, 25}, {Port::MicIn, 30},    {Port::Automixer, 33},
        {Port::DurivEvuduMe, 34}, {Port::V2424, 32}, {Port::Dante6496, 31}, {Port::Razid, 0},
        {Port::Avb, 0},       {Port::Empty, 0},     {Port::LocalIO, 0},    {99, 0},
    };
    for (const auto& [type, code] : conversions)
        EXPECT_EQ(ExoController::convertToCardType(type), code) << type;

    // Has to stand before the images are written and the controller is made, so that both work in
    // the temporary home.
    TemporaryHome home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral(".firmware")));
    const auto writeImage = [&home](const char* name, const QByteArray& contents) {
        QFile file(home.filePath(QStringLiteral(".firmware/") + QLatin1String(name)));
        // A failed ASSERT leaves only this lambda, not the test, which then goes on to the version
        // checks. The file is closed when the lambda ends, so its contents are on disk before they
        // are read.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    };
    // The version is the single byte after the marker text. 0xC8 has its top bit set and must read
    // as 200; taken as a signed char it would be -56.
    writeImage("quorvel_exo.bin", QByteArray("header version:") + char(0xC8) + QByteArray(16, '\0'));
    writeImage("quorvel_exo_madi.bin", QByteArray("header version:") + char(12) + QByteArray(16, '\0'));
    // The date stands after other bytes, so it has to be found inside the image and not assumed at
    // its start.
    writeImage("quorvel_exo_madi_fpga.bit", QByteArray("abcd2019/03/07") + QByteArray(8, '\0'));

    auto controller = makeController();
    // Types that convert to 0 take the version of the general image, 200, while MADI has an image
    // of its own with 12.
    EXPECT_EQ(controller->cardTivaVersionAvailableFor(Port::Razid), 200);
    EXPECT_EQ(controller->cardTivaVersionAvailableFor(Port::Avb), 200);
    EXPECT_EQ(controller->cardTivaVersionAvailableFor(Port::Madi), 12);
    EXPECT_EQ(controller->cardFPGAVersionAvailableFor(Port::Madi), QStringLiteral("2019/03/07"));
    EXPECT_EQ(controller->cardFPGAVersionAvailableFor(Port::LocalIO), QString());
}

TEST_F(ExoControllerTest, PortRequestsReachTheCoreControllerWithTheSlot)
{
    auto controller = makeController();
    // No port and a port without an expansion slot: every request must be dropped without reaching
    // the core controller. The firmware URLs are valid local files, so the port is the only reason
    // to refuse.
    for (Port* port : {static_cast<Port*>(nullptr), localPort}) {
        controller->requestCardStatus(port);
        controller->disconnectCard(port);
        controller->updateCardFirmwareIfNeeded(port);
        controller->updateCardTivaFirmwareTo(port, QUrl::fromLocalFile(QStringLiteral("/tmp/a.bin")));
        controller->updateCardFpgaFirmwareTo(port, QUrl::fromLocalFile(QStringLiteral("/tmp/b.bit")));
        controller->conformPortToHardware(port);
        controller->resetPort(port);
    }
    EXPECT_TRUE(coreController->requests.isEmpty());

    controller->requestCardStatus(secondPort);
    controller->disconnectCard(secondPort);
    controller->updateCardFirmwareIfNeeded(firstPort);
    // The URL is decoded on its way to a path: "%25" arrives as a plain "%".
    controller->updateCardTivaFirmwareTo(secondPort, QUrl(QStringLiteral("file:///tmp/fw%25.bin")));
    controller->updateCardFpgaFirmwareTo(firstPort, QUrl::fromLocalFile(QStringLiteral("/tmp/my image.bit")));
    controller->conformPortToHardware(secondPort);
    controller->resetPort(firstPort);
    // Compares the whole list, so order and slot are both checked: firstPort arrives as 0 and
    // secondPort as 1.
    EXPECT_EQ(coreController->requests,
              QStringList({"requestCardStatus(1)", "disconnectCard(1)", "updateIfNeeded(0)", "tiva(1, /tmp/fw%.bin)",
                           "fpga(0, /tmp/my image.bit)", "conform(1)", "reset(0)"}));
}

TEST_F(ExoControllerTest, FirmwareOutsideTheLocalFilesIsRefused)
{
    auto controller = makeController();
    LogCapture log;
    // The port is valid in both calls, so the URL alone decides: one has a scheme other than file,
    // the other is empty. Each refusal leaves one warning.
    controller->updateCardTivaFirmwareTo(firstPort, QUrl(QStringLiteral("http://example.org/fw.bin")));
    controller->updateCardFpgaFirmwareTo(firstPort, QUrl());
    EXPECT_TRUE(coreController->requests.isEmpty());
    EXPECT_EQ(log.messages(QtWarningMsg).size(), 2);
}

TEST_F(ExoControllerTest, CardOfAPortIsFoundByPortNumber)
{
    auto controller = makeController();
    EXPECT_EQ(controller->exoCardFor(localPort), nullptr);
    EXPECT_EQ(controller->exoCardFor(nullptr), nullptr);
    EXPECT_EQ(controller->exoCardFor(secondPort), secondCard);
    EXPECT_EQ(controller->exoCardFor(firstPort), firstCard);

    // Cards are matched by number, not by position.
    auto swapped = std::make_unique<ExoController>(emulation, std::vector<Port*>{firstPort, secondPort},
                                                   std::vector<Kestrune::UI::ExoCard*>{secondCard, firstCard},
                                                   coreController);
    // firstCard is second in the list here, so a lookup by position would return secondCard.
    EXPECT_EQ(swapped->exoCardFor(firstPort), firstCard);
    // A port whose card is not in the list gives null, not the card of another port.
    auto partial = std::make_unique<ExoController>(emulation, std::vector<Port*>{firstPort, secondPort},
                                                   std::vector<Kestrune::UI::ExoCard*>{firstCard}, coreController);
    EXPECT_EQ(partial->exoCardFor(secondPort), nullptr);
}

} // namespace
