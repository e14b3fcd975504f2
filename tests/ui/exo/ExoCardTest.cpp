/*
 * Exercises the GUI-side card object of an expansion slot against real card state living in
 * another thread. A test changes the state in the engine thread, waits until the queued
 * notifications have reached the GUI thread, and then compares the signals heard and the values
 * the card now returns. Settings travel the other way: they go to a fake controller that records
 * calls as text, and the card's own values stay as they were until the state reports new ones.
 * Because reading before the queue has drained could show old values, state changes in the tests
 * go through the fixture's change helper.
 */
#include "tests/support/QStringPrinter.h"
#include "tests/support/SignalLog.h"
#include "tests/ui/exo/ExoCardFixture.h"
#include "ui/exo/ExoCard.h"
#include "ui/exo/RazidIpConfiguration.h"

#include "exo/ExoCardType.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kestrune::UI::ExoCard;
using Quorvel::EXO::ExoCardType;
using Quorvel::EXO::MadiDevice;
using Quorvel::EXO::MadiPort;
using Quorvel::EXO::MadiTransmitMode;

constexpr int WaitMs = 5000;

// The card is built from a raw pointer to the port held in slot, so slot must be declared first:
// it is then constructed before the card and destroyed after it.
class ExoCardTest : public ExoCardFixture
{
protected:
    ExoCardTest()
        : slot(makeSlot(7, Kestrune::ExoSlotNumber::SecondSlot))
        , card(slot.port.get())
    {
    }

    // Makes the change in the engine thread and waits until the GUI thread has heard all
    // of its notifications.
    QStringList change(const std::function<void()>& work)
    {
        SignalLog log(&card);
        // This returns once the work has run in the engine thread, but what it signalled may still
        // be waiting in the GUI thread's event queue.
        inEngineThread(work);
        // A marker queued behind the notifications tells when they have all arrived.
        bool delivered = false;
        // The marker is posted from the engine thread, after the work, because Qt delivers events
        // of equal priority in the order they were posted; addressing it to the card puts it in
        // the same queue as the notifications.
        QMetaObject::invokeMethod(&engineContext, [this, &delivered] {
            QMetaObject::invokeMethod(&card, [&delivered] { delivered = true; }, Qt::QueuedConnection);
        }, Qt::BlockingQueuedConnection);
        // qWaitFor keeps the GUI event loop running; simply blocking here would keep the queued
        // notifications and the marker from being delivered.
        EXPECT_TRUE(QTest::qWaitFor([&delivered] { return delivered; }, WaitMs));
        return log.names;
    }

    // Going through change means the notifications of plugging in have been delivered and
    // discarded, so a later log holds just those of its own change.
    void plug(ExoCardType type)
    {
        change([this, type] { slot.state->setConnectedCardType(type); });
    }

    Slot slot;
    ExoCard card;
};

TEST_F(ExoCardTest, CardTypeGivesNameAndUpdatability)
{
    EXPECT_FALSE(card.connected());
    EXPECT_EQ(card.exoCardType(), ExoCard::None);
    EXPECT_EQ(card.cardName(), QStringLiteral("None"));
    EXPECT_TRUE(card.supportsUpdating());
    EXPECT_EQ(card.portNumber(), 7);

    struct Case
    {
        int code;
        const char* name;
        bool supportsUpdating;
    };
    // Each code differs from the one before, so each step is a real change, even from 35 to 19,
    // which share the name Unknown. Of these codes only 36 reports no update support; unknown
    // codes report it, as does the empty slot above.
    const Case cases[] = {
        {36, "RAZID", false}, {35, "Unknown", true}, {19, "Unknown", true},
        {31, "Dante 64@96", true}, {24, "Madi-C", true}, {37, "AVB", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QStringList heard = change([this, c] { slot.state->setConnectedCardType(ExoCardType(c.code)); });
        for (const char* name : {"cardTypeChanged", "cpuVersionChanged", "fpgaDateChanged", "inputCountChanged",
                                 "outputCountChanged"})
            EXPECT_TRUE(heard.contains(QLatin1String(name))) << name;
        EXPECT_TRUE(card.connected());
        EXPECT_EQ(int(card.exoCardType()), c.code);
        EXPECT_EQ(card.cardName(), QLatin1String(c.name));
        EXPECT_EQ(card.supportsUpdating(), c.supportsUpdating);
    }
}

TEST_F(ExoCardTest, CardTypeNamesFollowTheTable)
{
    // The named codes are 0 and 20 to 37 with a gap at 35; 19 and 38 probe the values just outside
    // that range.
    const std::pair<int, const char*> names[] = {
        {0, "None"},  {20, "Madi-B"}, {21, "ADC"},   {22, "DAC"},   {23, "Aes"},        {24, "Madi-C"},
        {25, "Waves"}, {26, "Aviom"}, {27, "Dante"}, {28, "Optocore"}, {29, "Hydra"},   {30, "Mic"},
        {31, "Dante 64@96"}, {32, "V2424"}, {33, "AMM"}, {34, "ME"}, {35, "Unknown"}, {36, "RAZID"},
        {37, "AVB"},  {1, "Unknown"}, {19, "Unknown"}, {38, "Unknown"}, {255, "Unknown"},
    };
    for (const auto& [code, name] : names)
        EXPECT_EQ(Quorvel::EXO::cardTypeName(ExoCardType(code)), name) << code;
}

TEST_F(ExoCardTest, NotificationsArriveInTheGuiThread)
{
    QThread* heardIn = nullptr;
    // A direct connection runs the lambda in whichever thread emits the signal, so heardIn records
    // the emitter. The default connection would run it in the card's own thread regardless and
    // hide an emission from the engine thread.
    QObject::connect(&card, &ExoCard::temperatureChanged, &card, [&heardIn] { heardIn = QThread::currentThread(); },
                     Qt::DirectConnection);
    plug(ExoCardType::Madi);
    const QStringList heard = change([this] { slot.state->updateStatus(41, 48000, 7, QStringLiteral("2019/03/07")); });
    EXPECT_EQ(heardIn, QCoreApplication::instance()->thread());
    for (const char* name : {"cpuVersionChanged", "fpgaDateChanged", "temperatureChanged", "cardSamplerateChanged",
                             "updateRequiredChanged"})
        EXPECT_TRUE(heard.contains(QLatin1String(name))) << name;
    EXPECT_EQ(card.temperature(), 41);
    EXPECT_EQ(card.cardSamplerate(), 48000u);
    EXPECT_EQ(card.cpuVersion(), 7);
}

TEST_F(ExoCardTest, EachCoreSignalGivesItsNotifications)
{
    plug(ExoCardType::Madi);
    // The expected names need only be among those heard, since one change may cause further
    // notifications.
    struct Case
    {
        const char* what;
        std::function<void()> work;
        QStringList expected;
    };
    auto* state = slot.state.get();
    const std::vector<Case> cases = {
        {"input rate", [state] { state->setInputSamplerate(2, 96000); }, {"cardInputSamplerateChanged"}},
        {"auto SRC", [state] { state->setAutomaticSRCOn(true); }, {"autoSRCEnabledChanged"}},
        {"direction", [state] { state->setSamplerateConversionDirection(Kestrune::Core::SrcDirection::Down); },
         {"samplerateConvertDirectionChanged", "samplerateConversionActiveChanged"}},
        {"rack", [state] { state->setRackConnected(true); }, {"rackConnectedChanged"}},
        {"backplane", [state] { state->setBackplaneRate(Quorvel::EXO::BackplaneRate(2)); }, {"backPlaneRateChanged"}},
        {"spid", [state] { state->setDanteSpidVersion(QStringLiteral("4.1")); }, {"spidVersionChanged"}},
        {"network id", [state] { state->setHydraOptocoreHardwareId(9); }, {"networkIdChanged"}},
        {"razid", [state] { state->setRazidDeviceName(QStringLiteral("Stage")); }, {"razidDataChanged"}},
        {"madi", [state] { state->setMadiChannelCount(MadiPort::PortB, 56); }, {"madiPropertyChanged"}},
        {"sync", [state] { state->setSyncSource(Quorvel::EXO::ExoSyncSource(254), true); }, {"syncSourceChanged"}},
    };
    // The cases run in order on one card and nothing is reset between them, so the checks after
    // the loop see the changes added together.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList heard = change(c.work);
        for (const QString& name : c.expected)
            EXPECT_TRUE(heard.contains(name)) << name.toStdString() << " in " << heard.join(' ').toStdString();
    }
    EXPECT_EQ(card.cardInputSamplerate(), 96000u);
    EXPECT_TRUE(card.autoSRCEnabled());
    EXPECT_EQ(card.srcDirection(), ExoCard::Down);
    EXPECT_TRUE(card.samplerateConversionActive());
    EXPECT_TRUE(card.supportsSamplerateConversion());
    EXPECT_TRUE(card.rackConnected());
    EXPECT_EQ(card.spidVersion(), QStringLiteral("4.1"));
    EXPECT_EQ(card.networkId(), 9);
    EXPECT_EQ(card.razidDeviceName(), QStringLiteral("Stage"));
    EXPECT_EQ(card.madiChannelCountPortB(), 56);
    EXPECT_EQ(card.madiChannelCountPortA(), 0);
    EXPECT_EQ(card.syncSource(), ExoCard::WordClock);
    EXPECT_TRUE(card.autoSwitchSyncSource());
}

TEST_F(ExoCardTest, FpgaDatesShowInTheLocaleWhenTheyParse)
{
    plug(ExoCardType::Madi);
    // Built with the system locale at run time, the expected text holds on machines with other
    // regional settings.
    const QString shortDate = QLocale::system().toString(QDate(2019, 3, 7), QLocale::ShortFormat);
    // Of these, only the valid year/month/day with slashes is reformatted. The dotted date and the
    // one with month 13 do not parse and are shown as stored.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("2019/03/07"), shortDate},
        {QStringLiteral("07.03.2019"), QStringLiteral("07.03.2019")},
        {QStringLiteral("2019/13/40"), QStringLiteral("2019/13/40")},
        {QString(), QString()},
        // The padding of the card's fixed-size field is no part of the date.
        {QString(10, QChar(0)), QString()},
        {QStringLiteral("07.03.19") + QString(2, QChar(0)), QStringLiteral("07.03.19")},
    };
    quint8 temperature = 30;
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored.toStdString());
        // The temperature changes too, so every status report is a change.
        ++temperature;
        // A structured binding cannot be captured by plain name before C++20, hence the copy made
        // by stored = stored.
        change([this, stored = stored, temperature] { slot.state->updateStatus(temperature, 48000, 3, stored); });
        EXPECT_EQ(card.fpgaDate(), shown);
    }
}

TEST_F(ExoCardTest, InputRateIsTheFirstAbove40k)
{
    plug(ExoCardType::Madi);
    // Port 0 is skipped at 0 and port 1 wins with 44100, although port 2 is higher: port order
    // decides, not the largest rate.
    change([this] {
        slot.state->setInputSamplerate(0, 0);
        slot.state->setInputSamplerate(1, 44100);
        slot.state->setInputSamplerate(2, 48000);
    });
    EXPECT_EQ(card.cardInputSamplerate(), 44100u);
    // Writing ports 0 to 7 also replaces the 44100 and 48000 from before. Even ports get exactly
    // 40000, which does not count as above the limit, and odd ports 32000, so no port qualifies
    // and the result is 0.
    change([this] {
        for (quint8 port = 0; port < 8; ++port)
            slot.state->setInputSamplerate(port, port % 2 ? 32000 : 40000);
    });
    EXPECT_EQ(card.cardInputSamplerate(), 0u);
}

TEST_F(ExoCardTest, BackplaneAndMadiTexts)
{
    plug(ExoCardType::Madi);
    const std::pair<int, const char*> backplane[] = {{0, "Auto"}, {1, "48k Fixed"}, {2, "96k Fixed"}, {3, "Unknown"}};
    for (const auto& [rate, text] : backplane) {
        change([this, rate = rate] { slot.state->setBackplaneRate(Quorvel::EXO::BackplaneRate(rate)); });
        EXPECT_EQ(card.backPlaneRateString(), QLatin1String(text)) << rate;
    }

    // Several values share a text: 0 and 5 are both Auto, 6 and 7 both Invalid PT. 8 lies past the
    // named values and falls back to Unknown.
    const std::pair<int, const char*> modes[] = {{0, "Auto"},         {1, "Pilotra"},         {2, "MADI 48K"},
                                                 {3, "MADI 96K (SMUX)"}, {4, "MADI 96K (HS)"}, {5, "Auto"},
                                                 {6, "Invalid PT"},   {7, "Invalid PT"},      {8, "Unknown"}};
    for (const auto& [mode, text] : modes)
        EXPECT_EQ(MadiTransmitModeToString(MadiTransmitMode(mode)), QLatin1String(text)) << mode;
    const std::pair<int, const char*> devices[] = {
        {0, "No Device"}, {1, "Rack"}, {2, "Console"}, {3, "Generic"}, {4, "Unknown"}};
    for (const auto& [device, text] : devices)
        EXPECT_EQ(MadiDeviceTypeToString(MadiDevice(device)), QLatin1String(text)) << device;

    // The ports get different values, so a getter reading the wrong port would fail.
    change([this] {
        slot.state->setMadiTransmitMode(MadiPort::PortA, MadiTransmitMode(3));
        slot.state->setMadiTransmitMode(MadiPort::PortB, MadiTransmitMode(6));
        slot.state->setMadiDeviceType(MadiPort::PortA, MadiDevice::Rack);
        slot.state->setMadiDeviceType(MadiPort::PortB, MadiDevice(4));
        slot.state->setMadiSmuxEnabled(MadiPort::PortA, true);
        slot.state->setMadiCardPortMode(Kestrune::Core::ExoCardPortMode::Redundant);
    });
    EXPECT_EQ(card.madiTransmitModeNamePortA(), QStringLiteral("MADI 96K (SMUX)"));
    EXPECT_EQ(card.madiTransmitModeNamePortB(), QStringLiteral("Invalid PT"));
    EXPECT_EQ(card.madiDeviceNamePortA(), QStringLiteral("Rack"));
    EXPECT_EQ(card.madiDeviceNamePortB(), QStringLiteral("Unknown"));
    EXPECT_TRUE(card.madiSmuxEnabledPortA());
    EXPECT_FALSE(card.madiSmuxEnabledPortB());
    EXPECT_FALSE(card.madiDualPortMode());
    change([this] { slot.state->setMadiCardPortMode(Kestrune::Core::ExoCardPortMode::Dual); });
    EXPECT_TRUE(card.madiDualPortMode());
}

TEST_F(ExoCardTest, UpdateProgressFollowsTheTargets)
{
    using Quorvel::EXO::CardUpdateTarget;
    plug(ExoCardType::Madi);
    // This list is compared whole, so an added, missing or reordered signal fails the test.
    // Starting a rack update announces the card's fields as well, though only the rack's flag
    // turns true.
    QStringList heard = change([this] { slot.state->notifyExoCardUpdatingStarted(CardUpdateTarget::Rack, 1); });
    EXPECT_EQ(heard, QStringList({"updatingChanged", "updateProgressChanged", "rackUpdatingChanged",
                                  "rackUpdateProgressChanged"}));
    EXPECT_TRUE(card.rackUpdating());
    EXPECT_FALSE(card.updating());
    EXPECT_EQ(card.updateProgress(), 0);
    EXPECT_EQ(card.rackUpdateProgress(), 0);

    heard = change([this] { slot.state->notifyExoCardUpdateProgress(CardUpdateTarget::Rack, 1, 40); });
    EXPECT_EQ(heard, QStringList{"rackUpdateProgressChanged"});
    EXPECT_EQ(card.rackUpdateProgress(), 40);
    EXPECT_EQ(card.updateProgress(), 0);

    heard = change([this] { slot.state->notifyExoCardUpdatingFinished(CardUpdateTarget::Rack, 1, false); });
    // Finishing sends no progress signal and keeps the last value, 40; the rack progress returns
    // to 0 with the next start, below, even though that start is for another target.
    EXPECT_EQ(heard, QStringList({"updateRequiredChanged", "updatingChanged", "rackUpdatingChanged"}));
    EXPECT_FALSE(card.rackUpdating());
    EXPECT_FALSE(card.updating());
    EXPECT_EQ(card.rackUpdateProgress(), 40);

    // The card's own images drive the card's fields; progress of an unknown target is dropped.
    change([this] { slot.state->notifyExoCardUpdatingStarted(CardUpdateTarget::Fpga, 1); });
    EXPECT_TRUE(card.updating());
    EXPECT_FALSE(card.rackUpdating());
    EXPECT_EQ(card.rackUpdateProgress(), 0);
    // The update was started for Fpga, yet progress for Tiva is accepted: both feed the card's one
    // progress field, and finishing Tiva below also ends the update.
    change([this] { slot.state->notifyExoCardUpdateProgress(CardUpdateTarget::Tiva, 1, 75); });
    EXPECT_EQ(card.updateProgress(), 75);
    heard = change([this] { slot.state->notifyExoCardUpdateProgress(CardUpdateTarget(7), 1, 12); });
    EXPECT_TRUE(heard.isEmpty()) << heard.join(' ').toStdString();
    EXPECT_EQ(card.updateProgress(), 75);
    change([this] { slot.state->notifyExoCardUpdatingFinished(CardUpdateTarget::Tiva, 1, true); });
    EXPECT_FALSE(card.updating());
    EXPECT_EQ(card.updateProgress(), 75);
}

TEST_F(ExoCardTest, NetworkIdIsSentAndShownOnlyOnceTheCardReportsIt)
{
    plug(ExoCardType::Hydra);
    // 256 and -1 lie just outside one byte's range; they are dropped before the controller is
    // called.
    for (int refused : {256, -1})
        card.setProperty("networkId", refused);
    EXPECT_TRUE(slot.controller->settings.isEmpty());

    QSignalSpy changed(&card, &ExoCard::networkIdChanged);
    card.setProperty("networkId", 7);
    // The fake controller records the call and nothing reaches the state, so the card still reads
    // 0 and stays silent until the test itself plays the card's report below.
    EXPECT_EQ(slot.controller->settings, QStringList{"hydraId(7)"});
    EXPECT_EQ(card.networkId(), 0);
    EXPECT_EQ(changed.count(), 0);

    change([this] { slot.state->setHydraOptocoreHardwareId(7); });
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(card.networkId(), 7);
}

TEST_F(ExoCardTest, RazidSettingsGoToTheCardController)
{
    plug(ExoCardType::Razid);
    card.setProperty("razidDeviceName", QStringLiteral("FOH"));
    card.setRazidExternalPorts(5000, 6000);
    // Text that is not an IPv4 address becomes 0 while the other fields are still sent; the IPv6
    // and null strings in the next call do the same. Addresses are packed with the first part in
    // the highest byte, so a first part of 10 and a last part of 1 give 10 * 16777216 + 1 =
    // 167772161.
    card.setRazidStaticIpSetup(QStringLiteral("no address"), QStringLiteral("255.255.255.0"),
                               QStringLiteral("10.0.0.1"), true);
    card.setRazidStaticIpSetup(QStringLiteral("192.168.1.20"), QStringLiteral("::1"), QString(), false);
    card.writeRazidCardLogToUsb();
    EXPECT_EQ(slot.controller->settings,
              QStringList({"razidName(FOH)", "razidPorts(5000, 6000)", "razidIp(0, 4294967040, 167772161, true)",
                           "razidIp(3232235796, 0, 0, false)", "razidUsbLog()"}));
    EXPECT_EQ(card.razidDeviceName(), QString());
}

TEST_F(ExoCardTest, RazidValuesAndIpSetupsReadTheCard)
{
    using Kestrune::Core::RazidIpConfigType;
    plug(ExoCardType::Razid);
    // Both pointers are fetched before the change and read after it, so the objects must be
    // updated in place rather than replaced.
    Kestrune::UI::RazidIpConfiguration* fixed = card.razidStaticIpSetup();
    Kestrune::UI::RazidIpConfiguration* dynamic = card.razidDynamicIpSetup();
    ASSERT_TRUE(fixed && dynamic);
    EXPECT_NE(fixed, dynamic);
    QSignalSpy fixedChanged(fixed, &Kestrune::UI::RazidIpConfiguration::dataChanged);
    QSignalSpy razidChanged(&card, &ExoCard::razidDataChanged);

    change([this] {
        // Each address part takes one hex pair, highest first: C0 A8 00 14 reads as 192, 168, 0
        // and 20.
        slot.state->setRazidIpConfiguration(RazidIpConfigType::StaticSetup, 0xC0A80014, 0xFFFFFF00, 0xC0A80001, true);
        slot.state->setRazidIpConfiguration(RazidIpConfigType::DynamicSetup, 0x0A000005, 0xFF000000, 0x0A000001, false);
        slot.state->setRazidSerialNumber(QStringLiteral("RZ-0042"));
        slot.state->setRazidVersionNumber(QStringLiteral("2.3"));
        // The receive port comes first and the send port second, as the last two checks show;
        // using different numbers reveals a swap.
        slot.state->setRazidExternalControlPorts(6000, 5000);
    });
    EXPECT_GE(fixedChanged.count(), 1);
    EXPECT_GE(razidChanged.count(), 1);
    EXPECT_EQ(fixed->ipAddress(), QStringLiteral("192.168.0.20"));
    EXPECT_EQ(fixed->subnetMask(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(fixed->gateway(), QStringLiteral("192.168.0.1"));
    EXPECT_TRUE(fixed->dhcpEnabled());
    // Reading by property name also covers the names that QML would use.
    EXPECT_EQ(dynamic->property("ipAddress").toString(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(dynamic->property("subnetMask").toString(), QStringLiteral("255.0.0.0"));
    EXPECT_EQ(dynamic->property("gateway").toString(), QStringLiteral("10.0.0.1"));
    EXPECT_FALSE(dynamic->property("dhcpEnabled").toBool());
    EXPECT_EQ(card.razidSerialNumber(), QStringLiteral("RZ-0042"));
    EXPECT_EQ(card.razidVersionNumber(), QStringLiteral("2.3"));
    EXPECT_EQ(card.razidReceivePort(), 6000);
    EXPECT_EQ(card.razidSendPort(), 5000);
}

} // namespace
