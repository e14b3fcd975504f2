/*
 * The state of one card slot is driven here through its setters and update reports, and checked by
 * its getters and by the order of what it sends out. The fixture feeds three sources into one list
 * of events: the signals of the state, the notices of the process-wide NotificationCenter and the
 * lines of the logger. A test brings the state into a known condition, empties the list with
 * take(), acts, and compares the whole list, so a missing, doubled or misplaced event fails.
 * Firmware images have to be written before a card is inserted, because their versions are in
 * place once the arrival is handled.
 */
#include "core/exo/ExoCardState.h"
#include "core/exo/ExoSettings.h"
#include "core/console/NotificationCenter.h"
#include "tests/core/exo/ExoFirmwareImages.h"
#include "tests/support/CapturingExoLogger.h"
#include "tests/support/FakeConsoleSettings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

using Kestrune::Core::ExoCard;
using Kestrune::Core::ExoCardPortMode;
using Kestrune::Core::ExoCardState;
using Kestrune::Core::ExoCardUpdateTarget;
using Kestrune::Core::NotificationCenter;
using Kestrune::Core::RazidIpConfig;
using Kestrune::Core::RazidIpConfigType;
using Kestrune::Core::RazidUsbLogWriteResult;
using Kestrune::Core::SrcDirection;
using Quorvel::EXO::BackplaneRate;
using Quorvel::EXO::CardUpdateTarget;
using Quorvel::EXO::ExoCardType;
using Quorvel::EXO::ExoSyncSource;
using Quorvel::EXO::LogLevel;
using Quorvel::EXO::MadiDevice;
using Quorvel::EXO::MadiPort;
using Quorvel::EXO::MadiTransmitMode;
using Quorvel::EXO::UsbLoqWriteResult;

namespace {

using Events = std::vector<std::string>;

// Keeps each line in the order of events shared with the signals.
class SequencedExoLogger : public CapturingExoLogger
{
public:
    // Holds only a reference, so the list has to outlive the logger.
    explicit SequencedExoLogger(Events& events)
        : m_events(events)
    {
    }
    void log(LogLevel level, std::uint8_t slot, const std::string& text) override
    {
        // The base class keeps level, slot and text for the tests that look at entries. The shared
        // list gets only the text, marked with "log ".
        CapturingExoLogger::log(level, slot, text);
        m_events.push_back("log " + text);
    }

private:
    Events& m_events;
};

// Members are built in the order of declaration and destroyed in reverse, and the fixture relies
// on it: the logger refers to events, and the state needs both settings and logger. The
// constructor connects the recorders only after all of them exist.
class ExoCardStateTest : public ::testing::Test
{
protected:
    ExoCardStateTest() { record(); }
    // The NotificationCenter outlives the fixture and its connections capture this. Left
    // connected, a notice in a later test would write into a destroyed list. The connections to a
    // state's own signals end with that state.
    ~ExoCardStateTest() override
    {
        for (const QMetaObject::Connection& connection : notices)
            QObject::disconnect(connection);
    }

    // States made here share the settings and the logger, so the lines of two slots land in the
    // same list and only the slot number of an entry tells them apart.
    std::unique_ptr<ExoCardState> makeState(quint8 slot)
    {
        return std::make_unique<ExoCardState>(settings, logger, slot);
    }

    // Every signal of the state and the update notices, in the order they leave.
    void record(ExoCardState* recorded = nullptr)
    {
        // Without an argument the fixture's own state is recorded. A test with a second state
        // passes that one in.
        ExoCardState& s = recorded ? *recorded : *state;
        auto add = [this](std::string name) { events.push_back(std::move(name)); };
// The lambdas have no receiver object, so they run directly inside the emitting call. That is what
// makes the order of the list the order of the signals.
#define RECORD(signal) QObject::connect(&s, &ExoCard::signal, [add] { add(#signal); })
        RECORD(cardStatusChanged);
        RECORD(connectedCardChanged);
        RECORD(backplaneRateChanged);
        RECORD(syncSourceChanged);
        RECORD(samplerateConversionActiveChanged);
        RECORD(automaticSRCOnChanged);
        RECORD(samplerateConversionErrorChanged);
        RECORD(samplerateConversionDirectionChanged);
        RECORD(rackConnectedChanged);
        RECORD(availableCodeVersionsChanged);
        RECORD(danteSpidVersionChanged);
        RECORD(hydraOptocoreNetworkIdChanged);
        RECORD(madiSpecificDataChanged);
        RECORD(razidSpecificDataChanged);
#undef RECORD
        QObject::connect(&s, &ExoCard::portInputSamplerateChanged,
                         [add](quint8 port) { add("portInputSamplerateChanged " + std::to_string(port)); });
        QObject::connect(&s, &ExoCard::portLockedToFrameChanged,
                         [add](quint8 port) { add("portLockedToFrameChanged " + std::to_string(port)); });
        QObject::connect(&s, &ExoCard::inputSamplerateWarningNotification,
                         [add](quint8 port) { add("inputSamplerateWarningNotification " + std::to_string(port)); });
        QObject::connect(&s, &ExoCard::updateStartedChanged, [add](ExoCardUpdateTarget target) {
            add("updateStartedChanged " + std::to_string(int(target)));
        });
        QObject::connect(&s, &ExoCard::updateFinishedChanged, [add](ExoCardUpdateTarget target, bool success) {
            add("updateFinishedChanged " + std::to_string(int(target)) + " " + (success ? "true" : "false"));
        });
        QObject::connect(&s, &ExoCard::updateProcessChanged, [add](ExoCardUpdateTarget target, quint8 percent) {
            add("updateProcessChanged " + std::to_string(int(target)) + " " + std::to_string(percent));
        });
        // The notices come from one shared object, so they are connected once per fixture. A
        // second record() would otherwise put each notice into the list twice.
        if (notices.isEmpty())
            recordNotices();
    }

    void recordNotices()
    {
        NotificationCenter* center = NotificationCenter::instance();
        auto add = [this](std::string name) { events.push_back(std::move(name)); };
        // Builds a slot for the notices that carry just a slot number, giving for example
        // "notifyTivaUpdateStarted 2". Capturing the bare pointer works because the names passed
        // in are string literals.
        auto slotted = [add](const char* name) {
            return [add, name](quint8 slot) { add(std::string(name) + " " + std::to_string(slot)); };
        };
        auto finished = [add](const char* name) {
            return [add, name](quint8 slot, bool success) {
                add(std::string(name) + " " + std::to_string(slot) + " " + (success ? "true" : "false"));
            };
        };
        notices << QObject::connect(center, &NotificationCenter::notifyTivaUpdateStarted, slotted("notifyTivaUpdateStarted"))
                << QObject::connect(center, &NotificationCenter::notifyFpgaUpdateStarted, slotted("notifyFpgaUpdateStarted"))
                << QObject::connect(center, &NotificationCenter::notifyRackUpdateStarted, slotted("notifyRackUpdateStarted"))
                << QObject::connect(center, &NotificationCenter::notifyTivaUpdateFinished, finished("notifyTivaUpdateFinished"))
                << QObject::connect(center, &NotificationCenter::notifyFpgaUpdateFinished, finished("notifyFpgaUpdateFinished"))
                << QObject::connect(center, &NotificationCenter::notifyRackUpdateFinished, finished("notifyRackUpdateFinished"))
                << QObject::connect(center, &NotificationCenter::notifyRazidUsbLogWriteResult,
                                    [add](quint8 slot, RazidUsbLogWriteResult result) {
                                        add("notifyRazidUsbLogWriteResult " + std::to_string(slot) + " "
                                            + std::to_string(int(result)));
                                    });
    }

    // The events since the last call.
    Events take()
    {
        Events taken;
        // The swap leaves events empty, so the next call returns only what came later. The
        // logger's entries are a separate record and stay.
        taken.swap(events);
        return taken;
    }

    // Declared first, so it is set up before the settings and the state and destroyed after them.
    ExoFirmwareImages images;
    std::shared_ptr<Kestrune::Core::ExoSettings> settings =
        std::make_shared<Kestrune::Core::ExoSettings>(std::make_shared<FakeConsoleSettings>());
    Events events;
    std::shared_ptr<SequencedExoLogger> logger = std::make_shared<SequencedExoLogger>(events);
    std::unique_ptr<ExoCardState> state = makeState(1);
    QList<QMetaObject::Connection> notices;
};

} // namespace

// The types 20 to 37 each have a row. 0, 19 and 38 lie outside that range and stand for unknown
// types, which have no channels and no conversion.
TEST(ExoCardStateTablesTest, ChannelCountsAndConversionByCardType)
{
    struct Case
    {
        int type;
        quint16 inputs;
        quint16 outputs;
    };
    const Case cases[] = {
        {20, 64, 64}, {21, 16, 0},  {22, 0, 16},  {23, 16, 16}, {24, 64, 64}, {25, 64, 64}, {26, 0, 16},
        {27, 64, 64}, {28, 0, 0},   {29, 56, 56}, {30, 8, 0},   {31, 64, 64}, {32, 64, 64}, {33, 0, 0},
        {34, 0, 40},  {35, 0, 0},   {36, 32, 64}, {37, 64, 64}, {0, 0, 0},    {19, 0, 0},   {38, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(ExoCardState::inputCount(ExoCardType(c.type)), c.inputs);
        EXPECT_EQ(ExoCardState::outputCount(ExoCardType(c.type)), c.outputs);
        const bool converts = c.type == 20 || c.type == 24 || c.type == 31;
        EXPECT_EQ(ExoCardState::supportsSamplerateConversion(ExoCardType(c.type)), converts);
    }
}

// Reading a port outside the range gives a fixed value instead of failing. MADI ports are 0 and 1,
// so port 2 shows the fallbacks: transmit mode 8, which a new port also has, and device type 4,
// where a real port starts with 0. The sample rate and lock queries take ports 0 to 7, so 8 gives
// 0 and false.
TEST_F(ExoCardStateTest, ValuesOfANewSlot)
{
    EXPECT_FALSE(state->connected());
    EXPECT_EQ(state->slotNumber(), 1);
    // 255 is the value of SyncToHost, which a later test relies on when it sets that source on a
    // new slot and changes only the auto flag.
    EXPECT_EQ(state->syncSource(), 255);
    EXPECT_FALSE(state->autoSwitchSyncSource());
    EXPECT_EQ(state->madiPortMode(), ExoCardPortMode::Dual);
    for (quint8 port : {0, 1, 2}) {
        SCOPED_TRACE(int(port));
        EXPECT_EQ(state->madiTransmitMode(port), 8);
        EXPECT_EQ(state->madiDeviceType(port), port < 2 ? 0 : 4);
        EXPECT_FALSE(state->madiSmuxEnabled(port));
        EXPECT_EQ(state->madiChannelCount(port), 0);
    }
    EXPECT_EQ(state->portInputSamplerate(8), 0u);
    EXPECT_FALSE(state->portLockedToFrame(8));
    EXPECT_EQ(state->samplerateConversionDirection(), SrcDirection::Off);
    EXPECT_EQ(state->razidIpConfig(RazidIpConfigType::StaticSetup), RazidIpConfig());
    EXPECT_EQ(state->inputCount(), 0);
    EXPECT_FALSE(state->requiresUpdate());
}

// The card type is announced before the log lines, and the image versions only after them. No
// cardStatusChanged appears, because an arrival logs the stored status without altering it.
TEST_F(ExoCardStateTest, ArrivingCardIsLoggedWithItsStatusAndTheImageVersions)
{
    images.write("quorvel_exo_madi.bin", ExoFirmwareImages::tivaImage(0x2A));
    images.write("quorvel_exo_madi_fpga.bit", ExoFirmwareImages::fpgaImage("2019/02/28"));

    state->setConnectedCardType(ExoCardType::Madi);

    // A new slot starts in Dual and ends in Redundant, which gives one madiSpecificDataChanged.
    EXPECT_EQ(take(), (Events{
                          "connectedCardChanged",
                          "log EXO card changed to: Madi-B",
                          "log Temperature:         0 C",
                          "log CPU version:         0",
                          "log FPGA date:           ",
                          "log Samplerate:          0",
                          "availableCodeVersionsChanged",
                          "madiSpecificDataChanged",
                      }));
    for (const auto& entry : logger->entries) {
        EXPECT_EQ(entry.level, LogLevel::Info);
        EXPECT_EQ(entry.slot, 1);
    }
    EXPECT_EQ(state->connectedCard(), 20);
    EXPECT_TRUE(state->connected());
    // The image was written with 0x2A, which is 42.
    EXPECT_EQ(state->availableVersion(), 42);
    EXPECT_EQ(state->availableFpgaDate(), QStringLiteral("2019/02/28"));
    EXPECT_EQ(state->madiPortMode(), ExoCardPortMode::Redundant) << "the MADI block ends reset to 0";

    // Setting the type that is already present does nothing: no signal, no line and no second
    // reset.
    state->setConnectedCardType(ExoCardType::Madi);
    EXPECT_TRUE(take().empty());
}

TEST_F(ExoCardStateTest, ArrivalLogsTheStoredStatus)
{
    // The arguments are temperature, sample rate, version and date, while the log names the sample
    // rate last. The comparison below covers all entries of the logger, so it also shows that
    // updateStatus itself writes no line.
    state->updateStatus(41, 48000, 7, QStringLiteral("2018/01/01"));
    take();
    state->setConnectedCardType(ExoCardType(36));
    EXPECT_EQ(logger->texts(), (std::vector<std::string>{
                                   "EXO card changed to: RAZID",
                                   "Temperature:         41 C",
                                   "CPU version:         7",
                                   "FPGA date:           2018/01/01",
                                   "Samplerate:          48000",
                               }));
    EXPECT_EQ(state->availableVersion(), 0) << "no images in this home";
    EXPECT_EQ(state->availableFpgaDate(), QString());
    EXPECT_EQ(state->temperature(), 41) << "the status stays while a card is present";
}

// Status, clock and the other values still have their defaults, so their resets stay silent and
// only the card type, the versions and the MADI block are reported.
TEST_F(ExoCardStateTest, RemovalAfterAnArrivalWithDefaults)
{
    images.write("quorvel_exo_madi.bin", ExoFirmwareImages::tivaImage(0x2A));
    state->setConnectedCardType(ExoCardType::Madi);
    take();
    logger->entries.clear();

    state->setConnectedCardType(ExoCardType::None);

    // The MADI signal comes twice here, because the port mode was already Redundant before the
    // reset. Starting from Dual, as in the arrival of a first card, it comes once. The mode ends
    // in Redundant both times.
    EXPECT_EQ(take(), (Events{
                          "connectedCardChanged",
                          "log EXO card removed from EXO slot!",
                          "availableCodeVersionsChanged",
                          "madiSpecificDataChanged",
                          "madiSpecificDataChanged",
                      }));
    EXPECT_EQ(state->availableVersion(), 0);
    EXPECT_FALSE(state->connected());
    EXPECT_EQ(state->madiPortMode(), ExoCardPortMode::Redundant);
}

// Each value is first moved away from its default, since a reset to an equal value sends nothing
// and would go unnoticed. The expected list then gives the order of the reset: card type, status
// and clock values, the removal line, the image versions, and last the values that belong to a
// kind of card.
TEST_F(ExoCardStateTest, RemovalResetsEveryValueOfTheCardButTheIpSetUps)
{
    state->setConnectedCardType(ExoCardType::Razid);
    state->updateStatus(40, 96000, 3, QStringLiteral("2019/02/28"));
    state->setBackplaneRate(BackplaneRate(2));
    state->setSyncSource(ExoSyncSource(0), true);
    state->setSamplerateConversionError(true);
    state->setAutomaticSRCOn(true);
    state->setSamplerateConversionDirection(SrcDirection::Up);
    state->setInputSamplerate(3, 48000);
    state->setClockLockedToFrame(5, true);
    state->setRackConnected(true);
    state->setDanteSpidVersion(QStringLiteral("4.1"));
    state->setHydraOptocoreHardwareId(7);
    // Back to Dual before the removal, so the reset of the MADI block gives a single signal at the
    // end of the list.
    state->setMadiCardPortMode(ExoCardPortMode::Dual);
    state->setMadiSmuxEnabled(MadiPort::PortB, true);
    state->setRazidSerialNumber(QStringLiteral("S1"));
    state->setRazidDeviceName(QStringLiteral("Stage"));
    state->setRazidVersionNumber(QStringLiteral("2.10.3"));
    state->setRazidExternalControlPorts(6000, 5000);
    state->setRazidIpConfiguration(RazidIpConfigType::StaticSetup, 1, 2, 3, true);
    state->setRazidIpConfiguration(RazidIpConfigType::DynamicSetup, 4, 5, 6, false);
    take();

    state->setConnectedCardType(ExoCardType::None);

    // The four razidSpecificDataChanged match the four values set above: serial number, device
    // name, version number and the pair of ports. The two IP set-ups survive, so they add no
    // signal. Ports 3 and 5 are the only ones that were changed, and so the only ones named.
    EXPECT_EQ(take(), (Events{
                          "connectedCardChanged",
                          "cardStatusChanged",
                          "log Backplane rate changed to: 0",
                          "backplaneRateChanged",
                          "syncSourceChanged",
                          "samplerateConversionErrorChanged",
                          "automaticSRCOnChanged",
                          "samplerateConversionDirectionChanged",
                          "samplerateConversionActiveChanged",
                          "portInputSamplerateChanged 3",
                          "portLockedToFrameChanged 5",
                          "log EXO card removed from EXO slot!",
                          "availableCodeVersionsChanged",
                          "rackConnectedChanged",
                          "danteSpidVersionChanged",
                          "hydraOptocoreNetworkIdChanged",
                          "razidSpecificDataChanged",
                          "razidSpecificDataChanged",
                          "razidSpecificDataChanged",
                          "razidSpecificDataChanged",
                          "madiSpecificDataChanged",
                      }));
    EXPECT_EQ(state->temperature(), 0);
    EXPECT_EQ(state->cardSampleRate(), 0u);
    EXPECT_EQ(state->version(), 0);
    EXPECT_EQ(state->fpgaDate(), QString());
    EXPECT_EQ(state->backplaneRate(), 0);
    EXPECT_EQ(state->syncSource(), 255);
    EXPECT_FALSE(state->autoSwitchSyncSource());
    EXPECT_FALSE(state->samplerateConversionError());
    EXPECT_FALSE(state->automaticSRCOn());
    EXPECT_EQ(state->portInputSamplerate(3), 0u);
    EXPECT_FALSE(state->portLockedToFrame(5));
    EXPECT_FALSE(state->rackConnected());
    EXPECT_EQ(state->danteSpidVersion(), QString());
    EXPECT_EQ(state->hydraOptocoreNetworkId(), 0);
    EXPECT_FALSE(state->madiSmuxEnabled(1));
    EXPECT_EQ(state->razidDeviceName(), QString());
    EXPECT_EQ(state->razidReceivePort(), 0);
    EXPECT_EQ(state->razidSendPort(), 0);
    EXPECT_EQ(state->razidIpConfig(RazidIpConfigType::StaticSetup), RazidIpConfig(1, 2, 3, true));
    EXPECT_EQ(state->razidIpConfig(RazidIpConfigType::DynamicSetup), RazidIpConfig(4, 5, 6, false));
}

// One card type replaces another without None in between. The values shared by all kinds, such as
// temperature, sync source, port rates and conversion direction, stay as they are, while the Dante
// version is cleared. A removal would clear both groups.
TEST_F(ExoCardStateTest, ChangingCardKindKeepsStatusAndClockButWipesTheKindValues)
{
    state->setConnectedCardType(ExoCardType::Dante6496);
    state->updateStatus(40, 96000, 3, QStringLiteral("2019/02/28"));
    state->setSyncSource(ExoSyncSource(0), false);
    state->setInputSamplerate(0, 96000);
    state->setSamplerateConversionDirection(SrcDirection::Down);
    state->setDanteSpidVersion(QStringLiteral("4.1"));
    EXPECT_TRUE(state->samplerateConversionActive());
    take();

    state->setConnectedCardType(ExoCardType::MicIn);

    const Events changed = take();
    EXPECT_EQ(changed.front(), "connectedCardChanged");
    EXPECT_EQ(std::count(changed.begin(), changed.end(), "danteSpidVersionChanged"), 1);
    // These names must be absent: a signal for a value that was kept would mean it had been reset
    // on the way.
    for (const char* kept : {"cardStatusChanged", "syncSourceChanged", "portInputSamplerateChanged 0",
                             "samplerateConversionDirectionChanged"})
        EXPECT_EQ(std::count(changed.begin(), changed.end(), kept), 0) << kept;
    EXPECT_EQ(state->temperature(), 40);
    EXPECT_EQ(state->syncSource(), 0);
    EXPECT_EQ(state->portInputSamplerate(0), 96000u);
    EXPECT_EQ(state->samplerateConversionDirection(), SrcDirection::Down);
    // The direction is still Down, but whether conversion is active also depends on the card type.
    // The same setting can therefore be active on one card and idle on the next.
    EXPECT_FALSE(state->samplerateConversionActive()) << "the mic card converts nothing";
    EXPECT_EQ(state->inputCount(), 8);
    EXPECT_EQ(state->outputCount(), 0);
    // The channel counts follow the type at once. This type has neither inputs nor outputs.
    state->setConnectedCardType(ExoCardType(35));
    EXPECT_EQ(state->inputCount(), 0);
    EXPECT_EQ(state->outputCount(), 0);
}

// The images offer version 5 and the date 2019/02/28. A card version of 0 needs no update whatever
// its date. Version 4 needs one even though its date matches, and at version 5 the date decides:
// 2018/01/01 needs an update, 2019/02/28 does not.
TEST_F(ExoCardStateTest, RequiresUpdateComparesVersionThenDate)
{
    images.write("quorvel_exo_madi.bin", ExoFirmwareImages::tivaImage(5));
    images.write("quorvel_exo_madi_fpga.bit", ExoFirmwareImages::fpgaImage("2019/02/28"));

    // Version and date both differ from the images here, yet an empty slot asks for no update.
    state->updateStatus(30, 48000, 4, QStringLiteral("2018/01/01"));
    EXPECT_FALSE(state->requiresUpdate()) << "no card";

    state->setConnectedCardType(ExoCardType::Madi);
    struct Case
    {
        quint8 version;
        const char* date;
        bool requires;
    };
    const Case cases[] = {
        {0, "2018/01/01", false}, {0, "2019/02/28", false}, {4, "2019/02/28", true},
        {5, "2018/01/01", true},  {5, "2019/02/28", false},
    };
    for (const Case& c : cases) {
        // The cast makes the trace print a number, as a quint8 would be printed as a character.
        SCOPED_TRACE(testing::Message() << int(c.version) << " " << c.date);
        state->updateStatus(30, 48000, c.version, QString::fromLatin1(c.date));
        EXPECT_EQ(state->requiresUpdate(), c.requires);
    }
}

// The first group of calls either repeats the value of a new slot or names a port or set-up
// outside the range, and both are ignored without a signal. The second group changes one value per
// call and uses the outermost valid ports, such as 7 for the sample rate and 0 for the lock.
TEST_F(ExoCardStateTest, SettersSignalOnlyAChange)
{
    state->setSyncSource(ExoSyncSource::SyncToHost, true);
    EXPECT_EQ(take(), Events{"syncSourceChanged"}) << "the auto flag alone differs";
    state->setSyncSource(ExoSyncSource::SyncToHost, true);
    // Equal to the status of a new slot. Further down the same call differs only in the date, and
    // that is enough for a signal.
    state->updateStatus(0, 0, 0, QString());
    state->setSamplerateConversionDirection(SrcDirection::Off);
    state->setInputSamplerate(8, 48000);
    state->setClockLockedToFrame(9, true);
    state->setMadiSmuxEnabled(MadiPort(2), true);
    state->setMadiChannelCount(MadiPort(2), 64);
    state->setMadiDeviceType(MadiPort(2), MadiDevice::Rack);
    state->setMadiTransmitMode(MadiPort(2), MadiTransmitMode::Madi48K);
    state->setMadiCardPortMode(ExoCardPortMode::Dual);
    state->setRazidExternalControlPorts(0, 0);
    state->setRazidIpConfiguration(RazidIpConfigType(2), 1, 2, 3, true);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(state->madiTransmitMode(2), 8);

    state->updateStatus(0, 0, 0, QStringLiteral("2019/02/28"));
    state->setSamplerateConversionDirection(SrcDirection::Up);
    state->setInputSamplerate(7, 44100);
    state->setClockLockedToFrame(0, true);
    state->setMadiSmuxEnabled(MadiPort::PortA, true);
    state->setMadiChannelCount(MadiPort::PortB, 56);
    state->setMadiDeviceType(MadiPort::PortB, MadiDevice::Console);
    state->setMadiTransmitMode(MadiPort::PortA, MadiTransmitMode::Madi96kSmux);
    state->setRazidExternalControlPorts(0, 5000);
    // Nine calls give ten events, because a new conversion direction is followed by
    // samplerateConversionActiveChanged, here even without a card in the slot.
    EXPECT_EQ(take(), (Events{"cardStatusChanged", "samplerateConversionDirectionChanged",
                              "samplerateConversionActiveChanged", "portInputSamplerateChanged 7",
                              "portLockedToFrameChanged 0", "madiSpecificDataChanged", "madiSpecificDataChanged",
                              "madiSpecificDataChanged", "madiSpecificDataChanged", "razidSpecificDataChanged"}));
    EXPECT_EQ(state->fpgaDate(), QStringLiteral("2019/02/28"));
    EXPECT_EQ(state->portInputSamplerate(7), 44100u);
    EXPECT_TRUE(state->madiSmuxEnabled(0));
    EXPECT_EQ(state->madiChannelCount(1), 56);
    EXPECT_EQ(state->madiDeviceType(1), 2);
    EXPECT_EQ(state->madiTransmitMode(0), 3);
    // The second argument is the send port and the first the receive port.
    EXPECT_EQ(state->razidSendPort(), 5000);
}

TEST_F(ExoCardStateTest, RazidIpSetUpsKeepDhcpOnlyForTheStaticOne)
{
    // The dynamic set-up is passed with true but stored with false. The static one below keeps the
    // flag as given.
    state->setRazidIpConfiguration(RazidIpConfigType::DynamicSetup, 0xC0A8010A, 0xFFFFFF00, 0xC0A80101, true);
    EXPECT_EQ(state->razidIpConfig(RazidIpConfigType::DynamicSetup),
              RazidIpConfig(0xC0A8010A, 0xFFFFFF00, 0xC0A80101, false));
    state->setRazidIpConfiguration(RazidIpConfigType::StaticSetup, 0xC0A8010B, 0xFFFFFF00, 0xC0A80101, true);
    EXPECT_TRUE(state->razidIpConfig(RazidIpConfigType::StaticSetup).dhcpEnabled);
    EXPECT_EQ(take(), (Events{"razidSpecificDataChanged", "razidSpecificDataChanged"}));
    // The same four values again are no change, so no further signal follows.
    state->setRazidIpConfiguration(RazidIpConfigType::StaticSetup, 0xC0A8010B, 0xFFFFFF00, 0xC0A80101, true);
    EXPECT_TRUE(take().empty());
}

TEST_F(ExoCardStateTest, BackplaneRateIsLoggedOnceAChange)
{
    state->setBackplaneRate(BackplaneRate(2));
    state->setBackplaneRate(BackplaneRate(2));
    // The line is written before the signal leaves, and the repeated call adds neither.
    EXPECT_EQ(take(), (Events{"log Backplane rate changed to: 2", "backplaneRateChanged"}));
    EXPECT_EQ(state->backplaneRate(), 2);
}

// The slot number in a report is ignored: the library says 9 or 0, and the notice and the log line
// carry 2, the slot the state was made with. One report gives its notice first, then the line,
// then the signal.
TEST_F(ExoCardStateTest, UpdateReportsBecomeNoticesOfTheStatesOwnSlot)
{
    auto second = makeState(2);
    events.clear();
    // Connects the signals of the second state. The notices are already connected from the
    // constructor and must not be connected again.
    record(second.get());
    take();

    const quint8 librarySlot = 9;
    second->notifyExoCardUpdatingStarted(CardUpdateTarget::Tiva, librarySlot);
    second->notifyExoCardUpdatingFinished(CardUpdateTarget::Fpga, librarySlot, true);
    second->notifyExoCardUpdatingFinished(CardUpdateTarget::Rack, librarySlot, false);
    second->notifyExoCardUpdatingStarted(CardUpdateTarget::OptocoreModule, librarySlot);
    second->notifyExoCardUpdatingFinished(CardUpdateTarget::OptocoreModule, librarySlot, true);
    second->notifyExoCardUpdateProgress(CardUpdateTarget::Fpga, librarySlot, 55);

    // The targets print as numbers: 0 Tiva, 1 Fpga, 2 Rack, 3 OptocoreModule. The Optocore module
    // has a signal but neither a notice nor a line, and progress is passed on as a signal only.
    EXPECT_EQ(take(), (Events{
                          "notifyTivaUpdateStarted 2",
                          "log Tiva update started.",
                          "updateStartedChanged 0",
                          "notifyFpgaUpdateFinished 2 true",
                          "log Fpga update finished successfully.",
                          "updateFinishedChanged 1 true",
                          "notifyRackUpdateFinished 2 false",
                          "log Rack update failed.",
                          "updateFinishedChanged 2 false",
                          "updateStartedChanged 3",
                          "updateFinishedChanged 3 true",
                          "updateProcessChanged 1 55",
                      }));
    for (const auto& entry : logger->entries)
        EXPECT_EQ(entry.slot, 2);

    // These three cover the pairs of target and event left out above, so that started and finished
    // have both been seen for Tiva, Fpga and Rack.
    second->notifyExoCardUpdatingStarted(CardUpdateTarget::Fpga, 0);
    second->notifyExoCardUpdatingStarted(CardUpdateTarget::Rack, 0);
    second->notifyExoCardUpdatingFinished(CardUpdateTarget::Tiva, 0, false);
    EXPECT_EQ(logger->texts(LogLevel::Info).back(), "Tiva update failed.");
    const Events rest = take();
    EXPECT_EQ(std::count(rest.begin(), rest.end(), "notifyFpgaUpdateStarted 2"), 1);
    EXPECT_EQ(std::count(rest.begin(), rest.end(), "notifyRackUpdateStarted 2"), 1);
    EXPECT_EQ(std::count(rest.begin(), rest.end(), "notifyTivaUpdateFinished 2 false"), 1);
}

TEST_F(ExoCardStateTest, CardNoticesPassThrough)
{
    state->notifyInvalidInputSamplerate(3);
    // Leaves through the NotificationCenter with the state's slot, 1, in front of the result,
    // which prints as 2. The sample rate warning is a signal of the state itself and carries only
    // the port.
    state->notifyRazidUsbLogWriteReult(UsbLoqWriteResult::NotEnoughSpace);
    EXPECT_EQ(take(), (Events{"inputSamplerateWarningNotification 3", "notifyRazidUsbLogWriteResult 1 2"}));
}

TEST_F(ExoCardStateTest, LinesGoThroughTheLoggerOfItsSlot)
{
    // The pieces become a single entry, and the unsigned char is written as the number 5, not as a
    // character.
    state->log(LogLevel::Warning) << "Rack " << (unsigned char)5 << " missing";
    const ExoCard& face = *state;
    // Called through the base class, log takes a plain number for the level, and 4 arrives as
    // Error.
    face.log(4, QStringLiteral("Setting trim for EXO socket is not supported!"));
    ASSERT_EQ(logger->entries.size(), 2u);
    EXPECT_EQ(logger->entries[0].level, LogLevel::Warning);
    EXPECT_EQ(logger->entries[0].slot, 1);
    EXPECT_EQ(logger->entries[0].text, "Rack 5 missing");
    EXPECT_EQ(logger->entries[1].level, LogLevel::Error);
    EXPECT_EQ(logger->entries[1].text, "Setting trim for EXO socket is not supported!");

    // Information lines are left out when that level is not wanted.
    logger->setEnabled(LogLevel::Info, false);
    // Arrival, rate change and printInfo all write at Info level. With that level off, the count
    // stays at the two entries from above.
    state->setConnectedCardType(ExoCardType::Aes);
    state->setBackplaneRate(BackplaneRate(1));
    state->printInfo(QStringLiteral("not shown"));
    EXPECT_EQ(logger->entries.size(), 2u);
}

// Everything runs in one thread, but the queued connection forces the way a signal takes between
// threads: Qt has to copy the argument into an event, which requires the enum to be known to its
// meta-type system. The variable starts as Tiva, so Rack shows that the value was delivered.
TEST_F(ExoCardStateTest, UpdateSignalsCrossThreads)
{
    ExoCardUpdateTarget received = ExoCardUpdateTarget::Tiva;
    QObject receiver;
    QObject::connect(state.get(), &ExoCard::updateStartedChanged, &receiver,
                     [&received](ExoCardUpdateTarget target) { received = target; }, Qt::QueuedConnection);
    state->notifyExoCardUpdatingStarted(CardUpdateTarget::Rack, 1);
    // A queued slot runs only when the receiver's thread handles its events.
    QCoreApplication::processEvents();
    EXPECT_EQ(received, ExoCardUpdateTarget::Rack);
}

// One thread replaces three texts while another reads them. The reader accepts only the texts that
// were written, or an empty one, so a half-replaced value would be counted.
TEST_F(ExoCardStateTest, ReadersInAnotherThreadSeeWholeTexts)
{
    // A long, a short and an empty text differ in length, so a mixture of two would match none of
    // them.
    const QString texts[] = {QStringLiteral("first version text that is long enough to be on the heap"),
                             QStringLiteral("second"), QString()};
    std::atomic<bool> writing{true};
    std::atomic<int> unexpected{0};
    // The thread only calls getters and touches the atomics. It leaves the events list alone,
    // which the signals fill from the writing thread without a lock.
    QThread* reader = QThread::create([&] {
        while (writing) {
            const QString spid = state->danteSpidVersion();
            const QString name = state->razidDeviceName();
            const QString date = state->fpgaDate();
            for (const QString* read : {&spid, &name, &date})
                if (*read != texts[0] && *read != texts[1] && !read->isEmpty())
                    ++unexpected;
        }
    });
    reader->start();
    for (int i = 0; i < 20000; ++i) {
        // Neighbouring rounds use different texts, so each setter call is a real change and not
        // skipped as equal.
        const QString& text = texts[i % 3];
        state->setDanteSpidVersion(text);
        state->setRazidDeviceName(text);
        state->updateStatus(0, 0, 0, text);
    }
    // Has to come before the wait, since the reader loops until it sees this.
    writing = false;
    ASSERT_TRUE(reader->wait(10000));
    // QThread::create leaves ownership with the caller. Deleting is allowed only after the wait
    // succeeded, because destroying a running QThread ends the program.
    delete reader;
    EXPECT_EQ(unexpected.load(), 0);
}
