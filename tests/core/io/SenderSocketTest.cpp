/*
 * Exercises the sender sockets (local, card, oscillator and internal) against fakes for the
 * console state, the socket records and the controller. A setter first checks whether the preamp
 * has the property and may be written, then clamps, stores, announces and sends the value. The
 * socket type and the device in the bound record decide which properties exist and which limits
 * apply. Signals are logged as text and controller calls are recorded, so tests compare exact
 * sequences. Records and card sockets are held weakly, so a test must keep them alive while it
 * relies on them.
 */
#include "core/console/Meter.h"
#include "core/io/ExoSenderSocket.h"
#include "core/io/HardwareSocket.h"
#include "core/io/InternalSenderSocket.h"
#include "core/io/InternalSocketInfo.h"
#include "core/io/SenderSocket.h"
#include "core/io/SignalGeneratorSenderSocket.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/FakeSocketInfo.h"
#include "tests/support/RecordingAudioSocketController.h"
#include "tests/support/RecordingScopeManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Common::OscAddress;
using EMS::ConsoleMessage;
using Kestrune::SocketType;
using Kestrune::Core::DataLoadScope;
using Kestrune::Core::DeviceType;
using Kestrune::Core::HardwareSocket;
using Kestrune::Core::InternalSocketType;
using Kestrune::Core::SignalGeneratorType;
using Kestrune::Core::SocketControlMode;
using Kestrune::Core::SocketMode;
using namespace KestruneCore;

namespace {

// Every signal of a sender socket that carries a preamp value or an identity change, as
// "name(value)" in emission order.
class SenderSignalLog
{
public:
    // The lambdas capture this, so the log must stay at its address while the socket can emit.
    // Only signals emitted after this point are recorded, which is why tests create the log after
    // their preparation.
    explicit SenderSignalLog(ISenderSocket* socket)
    {
        // Integers pass through double as well. The default format keeps six significant digits,
        // so 20000 reads as "20000" but 1000000 would read as "1e+06".
        auto number = [](double value) { return QString::number(value); };
        auto flag = [](bool value) { return QString(value ? "true" : "false"); };
        connect(socket, &ISenderSocket::gainChangeDelta, [=](float v) { add("gainChangeDelta", number(v)); });
        connect(socket, &ISenderSocket::gainChanged, [=](float v) { add("gainChanged", number(v)); });
        connect(socket, &ISenderSocket::trimChanged, [=](float v) { add("trimChanged", number(v)); });
        connect(socket, &ISenderSocket::frequencyChanged, [=](int v) { add("frequencyChanged", number(v)); });
        connect(socket, &ISenderSocket::phantomPowerChanged, [=](bool v) { add("phantomPowerChanged", flag(v)); });
        connect(socket, &ISenderSocket::padEnabledChanged, [=](bool v) { add("padEnabledChanged", flag(v)); });
        connect(socket, &ISenderSocket::socketSwitchedToMicChanged,
                [=](bool v) { add("socketSwitchedToMicChanged", flag(v)); });
        connect(socket, &ISenderSocket::sampleRateConvertChanged,
                [=](bool v) { add("sampleRateConvertChanged", flag(v)); });
        connect(socket, &ISenderSocket::enabledChanged, [=] { add("enabledChanged"); });
        connect(socket, &ISenderSocket::modeChanged, [=] { add("modeChanged"); });
        connect(socket, &ISenderSocket::nameChanged, [=] { add("nameChanged"); });
        connect(socket, &ISenderSocket::socketNumberChanged, [=] { add("socketNumberChanged"); });
        connect(socket, &ISenderSocket::socketTypeChanged, [=] { add("socketTypeChanged"); });
        connect(socket, &ISenderSocket::hasPropertyChanged, [=] { add("hasPropertyChanged"); });
        connect(socket, &ISenderSocket::socketControlModeChanged, [=] { add("socketControlModeChanged"); });
        connect(socket, &ISenderSocket::clearAllCurrentSocketRoutings,
                [=] { add("clearAllCurrentSocketRoutings"); });
    }

    QStringList entries;

private:
    // Hides QObject::connect for the short calls above and adds the context object to each
    // connection.
    template <typename Signal, typename Slot>
    void connect(ISenderSocket* socket, Signal signal, Slot slot)
    {
        QObject::connect(socket, signal, &m_context, slot);
    }
    // A null string stands for a signal without a value and gives the bare name; an empty but
    // non-null one would still add brackets.
    void add(const char* name, const QString& value = QString())
    {
        entries << (value.isNull() ? QString(name) : QStringLiteral("%1(%2)").arg(name, value));
    }

    // Receiver of all connections. Declared after entries, it is destroyed first, so the
    // connections are gone before the list is, and a socket that outlives the log no longer calls
    // into it.
    QObject m_context;
};

// The fixed order in which a binding announces a record's identity. Property signals, if there are
// any, follow these five.
const QStringList identitySignals{"socketNumberChanged", "nameChanged", "socketTypeChanged", "hasPropertyChanged",
                                  "socketControlModeChanged"};

class SenderSocketTest : public ::testing::Test
{
protected:
    // Hardware id 12 also becomes the engine number in the expected calls, while 3 is the socket
    // number reported as long as no record is bound.
    std::shared_ptr<SenderSocket> local(SocketType type, unsigned int hardwareId = 12)
    {
        return std::make_shared<SenderSocket>(&state, controller, OscAddress("/io/local/input/12"), hardwareId, type,
                                              3, nullptr, SocketMode::Mono, DataLoadScope::Recalled);
    }
    // Hardware id 5 is what a card socket is matched by. The second-slot flag selects Exo2Port in
    // place of Exo1Port.
    std::shared_ptr<ExoSenderSocket> exo(SocketType type, bool secondSlot = false)
    {
        return std::make_shared<ExoSenderSocket>(&state, controller, OscAddress("/io/exo/1/input/5"), 5, type, 6,
                                                 nullptr, SocketMode::Mono, secondSlot, DataLoadScope::Recalled);
    }
    // The socket number is the engine id plus one: 8 gives 9. The address is the same for every
    // oscillator, so tests must not tell them apart by it.
    std::shared_ptr<SignalGeneratorSenderSocket> oscillator(SignalGeneratorType type, quint16 engineId = 8)
    {
        auto info = new InternalSocketInfo(engineId, QString(), engineId + 1, nullptr);
        auto socket = std::make_shared<SignalGeneratorSenderSocket>(
            &state, controller, type, OscAddress("/io/oscillator/input/8/signal"), info, nullptr);
        // The info has to exist before the socket that takes it, so ownership is handed over
        // afterwards: as a child it is deleted together with the socket.
        info->setParent(socket.get());
        return socket;
    }
    // Each record gets the id 77. A test that needs a different record must change recordId
    // itself.
    std::shared_ptr<FakeSocketInfo> record(DeviceType device, SocketControlMode mode = SocketControlMode::Full)
    {
        auto info = std::make_shared<FakeSocketInfo>(77);
        info->device = device;
        info->mode = mode;
        return info;
    }
    // Sockets hold their records weakly; the fixture keeps those a test does not name.
    std::shared_ptr<FakeSocketInfo> keep(std::shared_ptr<FakeSocketInfo> info)
    {
        records.push_back(info);
        return info;
    }
    void bind(ISenderSocket& socket, const std::shared_ptr<FakeSocketInfo>& info)
    {
        socket.setSocketInfo(std::weak_ptr<Kestrune::Core::ISocketInfo>(info));
    }

    // Sockets get a raw pointer to this state. Those made in a test body are destroyed before the
    // fixture, so the pointer stays valid for them.
    FakeConsoleState state;
    std::vector<std::shared_ptr<FakeSocketInfo>> records;
    std::shared_ptr<RecordingAudioSocketController> controller = std::make_shared<RecordingAudioSocketController>();
};

TEST_F(SenderSocketTest, PropertiesExistOnlyWhereThePreampHasThem)
{
    // One row for each combination of socket and device, with its expected properties written as
    // letters.
    struct Case
    {
        const char* what;
        std::shared_ptr<AbstractSenderSocket> socket;
        const char* properties; // g gain, p phantom, t trim, f frequency, s src, d pad, m mic/line
    };
    // Binding comes before the query because the device in the record takes part in the answer.
    auto onDevice = [this](std::shared_ptr<AbstractSenderSocket> socket, DeviceType device) {
        bind(*socket, keep(record(device)));
        return socket;
    };
    // Neither the type nor the device alone decides. On K1 a card mic/line input has a pad and a
    // local one has not; on Dante a card mic/line input has a pad and a card analog input has not.
    // K6 has the mic/line switch in place of the pad, and K3 has neither.
    const Case cases[] = {
        {"local analog", local(SocketType::LocalAnalogInput), "gp"},
        {"local mic/line", local(SocketType::MicLineInput), "gp"},
        {"local AES", local(SocketType::AesInput), "s"},
        {"local MADI", local(SocketType::PortixMadiInput), ""},
        {"local line", local(SocketType::LineInput), ""},
        {"card mic/line on K1", onDevice(exo(SocketType::MicLineInput), DeviceType::StageboxK1), "gpd"},
        {"card mic/line on K2", onDevice(exo(SocketType::MicLineInput), DeviceType::StageboxK2), "gpd"},
        {"card mic/line on Dante", onDevice(exo(SocketType::MicLineInput), DeviceType::Dante), "gpd"},
        {"card mic/line on K7", onDevice(exo(SocketType::MicLineInput), DeviceType::K7StageRack), "gpd"},
        {"card mic/line on K8", onDevice(exo(SocketType::MicLineInput), DeviceType::K8WallRack), "gpd"},
        {"card mic/line on K8 LCD", onDevice(exo(SocketType::MicLineInput), DeviceType::K8WallLcdRack), "gpd"},
        {"card mic/line on K6", onDevice(exo(SocketType::MicLineInput), DeviceType::StageboxK6), "gpm"},
        {"card mic/line on K3", onDevice(exo(SocketType::MicLineInput), DeviceType::StageboxK3), "gp"},
        {"card analog on Dante", onDevice(exo(SocketType::LocalAnalogInput), DeviceType::Dante), "gp"},
        {"local mic/line on K1", onDevice(local(SocketType::MicLineInput), DeviceType::StageboxK1), "gp"},
        {"internal", std::make_shared<InternalSenderSocket>(&state, controller, InternalSocketType::ChannelOutput,
                                                            OscAddress("/channel/1/output"), nullptr, nullptr,
                                                            SocketMode::Left, DataLoadScope::Recalled),
         ""},
        {"pink noise", oscillator(SignalGeneratorType::PinkNoise), "t"},
        {"tone", oscillator(SignalGeneratorType::Tone), "tf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Missing letters are checked as well: "gpd" demands gain, phantom power and pad, and
        // equally demands that trim, frequency, rate conversion and the mic/line switch are
        // absent.
        const QString expected(c.properties);
        EXPECT_EQ(c.socket->hasGainProperty(), expected.contains('g'));
        EXPECT_EQ(c.socket->hasPhantomPowerProperty(), expected.contains('p'));
        EXPECT_EQ(c.socket->hasTrimProperty(), expected.contains('t'));
        EXPECT_EQ(c.socket->hasFrequencyProperty(), expected.contains('f'));
        EXPECT_EQ(c.socket->hasSampleRateConvertProperty(), expected.contains('s'));
        EXPECT_EQ(c.socket->hasPadProperty(), expected.contains('d'));
        EXPECT_EQ(c.socket->hasMicLineInSwitchProperty(), expected.contains('m'));
    }
}

TEST_F(SenderSocketTest, GainIsClampedToTheLimitsOfTheDevice)
{
    struct Case
    {
        const char* what;
        std::shared_ptr<AbstractSenderSocket> socket;
        DeviceType device;
        float requested;
        float stored;
    };
    // The lower limit is -20 without a pad, 10 with a pad on K1, and 5 on the K7 and K8 racks
    // whatever the socket type. Dante has 5 for a mic/line input but -20 for an analog one. A
    // request of 75 ends at the upper limit of 60.
    const Case cases[] = {
        {"local mic/line without pad", local(SocketType::MicLineInput), DeviceType::LocalIO, -40.0f, -20.0f},
        {"card mic/line with pad", exo(SocketType::MicLineInput), DeviceType::StageboxK1, -40.0f, 10.0f},
        {"upper limit", local(SocketType::MicLineInput), DeviceType::LocalIO, 75.0f, 60.0f},
        {"K7 rack", exo(SocketType::MicLineInput), DeviceType::K7StageRack, -40.0f, 5.0f},
        {"K8 rack", exo(SocketType::LocalAnalogInput), DeviceType::K8WallRack, -40.0f, 5.0f},
        {"K8 LCD rack", local(SocketType::LocalAnalogInput), DeviceType::K8WallLcdRack, -40.0f, 5.0f},
        {"Dante mic/line", exo(SocketType::MicLineInput), DeviceType::Dante, -40.0f, 5.0f},
        {"Dante analog input", exo(SocketType::LocalAnalogInput), DeviceType::Dante, -40.0f, -20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record must be bound before the gain is set, or the limits of a socket without a
        // device would apply.
        bind(*c.socket, keep(record(c.device)));
        c.socket->setGain(c.requested);
        EXPECT_FLOAT_EQ(c.socket->gain(), c.stored);
    }
}

TEST_F(SenderSocketTest, GainChangeAnnouncesTheDeltaFirstAndSendsTheEngineNumber)
{
    // 0x10014 is 65556; its low 16 bits are 0x14, which is 20. An id above 65535 shows that the
    // upper bits are cut off before sending.
    auto socket = local(SocketType::MicLineInput, 0x10014);
    // A known start of 20 makes the next delta 26 - 20 = 6. The signals and the call of this step
    // are kept out of the checks.
    socket->setGain(20.0f);
    SenderSignalLog log(socket.get());
    controller->calls.clear();

    socket->setGain(26.0f);
    // The delta comes before the new value, so a listener can apply a relative change before it
    // sees the absolute one.
    EXPECT_EQ(log.entries, (QStringList{"gainChangeDelta(6)", "gainChanged(26)"}));
    // The low 16 bits of the hardware id, the socket type, the value.
    EXPECT_EQ(controller->calls, QStringList{"gain(20, 12, 26)"});

    // Within the tolerance nothing happens, unless updates are forced.
    socket->setGain(26.0005f);
    EXPECT_EQ(log.entries.size(), 2);
    // Forcing skips the comparison with the stored value: the same 26 is announced with a delta of
    // 0 and sent a second time.
    state.force = true;
    socket->setGain(26.0f);
    EXPECT_EQ(log.entries.mid(2), (QStringList{"gainChangeDelta(0)", "gainChanged(26)"}));
    EXPECT_EQ(controller->calls.size(), 2);
}

TEST_F(SenderSocketTest, AbsentPropertiesAnnounceTheirFixedValueWithoutStoringOrSending)
{
    auto aes = local(SocketType::AesInput);
    SenderSignalLog log(aes.get());

    // An AES input has none of these six properties. Each setter answers with the property's fixed
    // value, so a listener that already shows 30 is put back to 0.
    aes->setGain(30.0f);
    aes->setPhantomPower(true);
    aes->setTrim(-30.0f);
    aes->setFrequency(1000);
    aes->setPadEnabled(true);
    aes->switchSocketToMic(true);
    EXPECT_EQ(log.entries, (QStringList{"gainChanged(0)", "phantomPowerChanged(false)", "trimChanged(-18)",
                                        "frequencyChanged(20)", "padEnabledChanged(false)",
                                        "socketSwitchedToMicChanged(false)"}));
    EXPECT_TRUE(controller->calls.isEmpty());
    EXPECT_FLOAT_EQ(aes->gain(), 0.0f);
    EXPECT_FALSE(aes->phantomPower());

    // Sample-rate conversion is the AES input's own and never goes to the controller.
    log.entries.clear();
    aes->setSampleRateConvert(true);
    // The repeated value is dropped by comparison with the stored one.
    aes->setSampleRateConvert(true);
    EXPECT_EQ(log.entries, QStringList{"sampleRateConvertChanged(true)"});
    EXPECT_TRUE(aes->sampleRateConvert());

    // An analog input has no conversion. The two calls give one signal between them, and it
    // carries false although true was requested.
    auto analog = local(SocketType::LocalAnalogInput);
    SenderSignalLog analogLog(analog.get());
    analog->setSampleRateConvert(true);
    analog->setSampleRateConvert(false);
    EXPECT_EQ(analogLog.entries, QStringList{"sampleRateConvertChanged(false)"});
    EXPECT_FALSE(analog->sampleRateConvert());
    EXPECT_TRUE(controller->calls.isEmpty());
}

TEST_F(SenderSocketTest, PhantomPowerIsStoredSentAndAnnouncedOnce)
{
    auto socket = local(SocketType::LocalAnalogInput);
    SenderSignalLog log(socket.get());
    socket->setPhantomPower(true);
    // The second call finds the value already stored and does nothing.
    socket->setPhantomPower(true);
    EXPECT_TRUE(socket->phantomPower());
    EXPECT_EQ(log.entries, QStringList{"phantomPowerChanged(true)"});
    // The recorded call holds the engine number 12, the number of the socket type, here 2 for
    // LocalAnalogInput, and the value.
    EXPECT_EQ(controller->calls, QStringList{"phantom(12, 2, true)"});

    // A forced update repeats both the signal and the send, although the value is unchanged.
    state.force = true;
    socket->setPhantomPower(true);
    EXPECT_EQ(log.entries.size(), 2);
    EXPECT_EQ(controller->calls.size(), 2);
}

TEST_F(SenderSocketTest, OscillatorTrimAndToneFrequencyAreClamped)
{
    auto tone = oscillator(SignalGeneratorType::Tone, 8);
    SenderSignalLog log(tone.get());

    // Values are clamped before they are compared and stored. Trim stops at -60, and frequency
    // stays within 20 and 20000. The second request for 5 becomes 20 again, equals the stored
    // value and adds no entry.
    tone->setTrim(-100.0f);
    EXPECT_FLOAT_EQ(tone->trim(), -60.0f);
    tone->setFrequency(30000);
    EXPECT_EQ(tone->frequency(), 20000);
    tone->setFrequency(5);
    EXPECT_EQ(tone->frequency(), 20);
    tone->setFrequency(5);
    EXPECT_EQ(log.entries, (QStringList{"trimChanged(-60)", "frequencyChanged(20000)", "frequencyChanged(20)"}));
    // The engine number of the oscillator and the signal-generator socket type.
    EXPECT_EQ(controller->calls, (QStringList{"trim(8, 7, -60)", "frequency(8, 7, 20000)", "frequency(8, 7, 20)"}));

    auto pink = oscillator(SignalGeneratorType::PinkNoise, 0);
    SenderSignalLog pinkLog(pink.get());
    // Pink noise has no frequency, so the fixed 20 is announced and the call count stays at the
    // three sent by the tone.
    pink->setFrequency(1000);
    EXPECT_EQ(pinkLog.entries, QStringList{"frequencyChanged(20)"});
    EXPECT_EQ(controller->calls.size(), 3);
}

// A socket counts as writable here only while its record says so or while a session is loading.
TEST_F(SenderSocketTest, ReadOnlyPreampTakesValuesOnlyFromASessionLoad)
{
    auto socket = exo(SocketType::MicLineInput);
    auto info = record(DeviceType::StageboxK1, SocketControlMode::ReadOnly);
    // Binding the K1 record lifts the gain to the pad device's lower limit of 10 even though the
    // preamp is read-only. That is the value refused setters answer with below.
    bind(*socket, info);
    auto hardware = std::make_shared<HardwareSocket>(5, 6, 0, SocketType::MicLineInput);
    socket->conformTo(hardware);
    socket->setGain(20.0f); // refused: stays at 10
    SenderSignalLog log(socket.get());
    controller->calls.clear();

    // A refused setter announces the value still stored, so a control that moved to 30 is told 10.
    socket->setGain(30.0f);
    socket->setPhantomPower(true);
    socket->setPadEnabled(true);
    socket->switchSocketToMic(true); // no mic/line switch on this device: not even a signal
    EXPECT_EQ(log.entries, (QStringList{"gainChanged(10)", "phantomPowerChanged(false)", "padEnabledChanged(false)"}));
    EXPECT_FLOAT_EQ(socket->gain(), 10.0f);
    EXPECT_FALSE(socket->phantomPower());
    EXPECT_TRUE(controller->calls.isEmpty());

    // A loading session sets the values; a read-only preamp is never sent to.
    state.loading = true;
    log.entries.clear();
    socket->setGain(30.0f);
    socket->setPadEnabled(true);
    socket->switchSocketToMic(true);
    EXPECT_EQ(log.entries, (QStringList{"gainChangeDelta(20)", "gainChanged(30)", "padEnabledChanged(true)"}));
    EXPECT_TRUE(controller->calls.isEmpty());
}

TEST_F(SenderSocketTest, BindingARackRecordRaisesTheGainToTheRackLimit)
{
    auto socket = local(SocketType::MicLineInput);
    SenderSignalLog log(socket.get());
    auto info = record(DeviceType::K7StageRack);
    info->number = 14;
    info->portNo = 2;
    info->card = Kestrune::Core::CardType::K7RackCard;
    info->port = Kestrune::Core::PortType::PortExo;

    // Without a record the number comes from the constructor and the record id is 0.
    EXPECT_EQ(socket->socketNumber(), 3);
    EXPECT_EQ(socket->socketId(), 0u);
    bind(*socket, info);
    // The gain was 0, below the K7 limit of 5, so the binding corrects it. It goes through the
    // usual path: delta, value, then one call to the controller.
    EXPECT_EQ(log.entries, identitySignals + QStringList({"gainChangeDelta(5)", "gainChanged(5)"}));
    EXPECT_EQ(controller->calls, QStringList{"gain(12, 12, 5)"});
    EXPECT_EQ(socket->socketId(), 77u);
    EXPECT_EQ(socket->socketNumber(), 14);
    EXPECT_EQ(socket->portNumber(), 2);
    EXPECT_EQ(socket->socketDeviceType(), DeviceType::K7StageRack);
    EXPECT_EQ(socket->socketCardType(), Kestrune::Core::CardType::K7RackCard);
    EXPECT_EQ(socket->socketPortType(), Kestrune::Core::PortType::PortExo);
    EXPECT_TRUE(socket->isV2424Socket());

    // An expired record reads as none.
    info.reset();
    // The number is read through the record and falls back to the constructor's 3. The id was
    // copied at binding and therefore survives the record.
    EXPECT_EQ(socket->socketNumber(), 3);
    EXPECT_EQ(socket->socketDeviceType(), DeviceType::None);
    EXPECT_EQ(socket->socketId(), 77u);
}

TEST_F(SenderSocketTest, RebindingTheSameRecordPushesEveryPropertyAgain)
{
    auto socket = local(SocketType::MicLineInput);
    auto info = record(DeviceType::LocalIO);
    bind(*socket, info);
    socket->setGain(12.0f);
    socket->setPhantomPower(true);
    SenderSignalLog log(socket.get());
    controller->calls.clear();

    bind(*socket, info);
    // Phantom power comes before gain, in the signals as in the calls. The gain delta is 0 because
    // the value is pushed again, not changed. Pad, trim and the others are absent on this socket
    // and stay silent.
    EXPECT_EQ(log.entries, identitySignals + QStringList({"phantomPowerChanged(true)", "gainChangeDelta(0)",
                                                          "gainChanged(12)"}));
    EXPECT_EQ(controller->calls, (QStringList{"phantom(12, 12, true)", "gain(12, 12, 12)"}));

    // A different record only announces the new identity.
    log.entries.clear();
    controller->calls.clear();
    auto other = record(DeviceType::LocalIO);
    // The helper gives out 77 each time, so the second record needs another id to count as
    // different. Its device is the same, so no limit forces a gain change either.
    other->recordId = 78;
    bind(*socket, other);
    EXPECT_EQ(log.entries, identitySignals);
    EXPECT_TRUE(controller->calls.isEmpty());
    EXPECT_EQ(socket->socketId(), 78u);
}

// The flag must be dropped when its property disappears, or it would come back with the next
// device that has it.
TEST_F(SenderSocketTest, ARecordRewrittenInPlaceDropsFlagsOfLostProperties)
{
    auto socket = exo(SocketType::MicLineInput);
    auto info = record(DeviceType::StageboxK1);
    bind(*socket, info);
    socket->setPadEnabled(true);
    socket->setPhantomPower(true);
    EXPECT_TRUE(socket->padEnabled());

    // The card now reports a K6 box: mic/line switch instead of pad.
    info->device = DeviceType::StageboxK6;
    SenderSignalLog log(socket.get());
    // The record keeps its id, so this is a rebind and every property is pushed. The gain of 10 is
    // kept and phantom power stays on. The pad is announced as false because K6 has none.
    bind(*socket, info);
    EXPECT_EQ(log.entries, identitySignals + QStringList({"phantomPowerChanged(true)", "gainChangeDelta(0)",
                                                          "gainChanged(10)", "socketSwitchedToMicChanged(false)",
                                                          "padEnabledChanged(false)"}));
    EXPECT_FALSE(socket->padEnabled());

    // Back on a pad device the pad starts off.
    info->device = DeviceType::StageboxK1;
    // The earlier true must not return: the flag was cleared in the socket while the K6 was bound,
    // not merely hidden.
    bind(*socket, info);
    EXPECT_FALSE(socket->padEnabled());
}

TEST_F(SenderSocketTest, CopyTakesThePropertiesBothSocketsHave)
{
    auto source = local(SocketType::MicLineInput);
    // 33 lies within the limits of both sockets, so the copy arrives without being clamped.
    source->setGain(33.0f);
    source->setPhantomPower(true);
    auto tone = oscillator(SignalGeneratorType::Tone);
    tone->setTrim(-6.0f);
    tone->setFrequency(440);
    controller->calls.clear();

    auto target = exo(SocketType::MicLineInput);
    // The target is bound first, so that its properties and limits are settled before the copy
    // asks for them.
    bind(*target, keep(record(DeviceType::StageboxK1)));
    target->copy(*source);
    EXPECT_FLOAT_EQ(target->gain(), 33.0f);
    EXPECT_TRUE(target->phantomPower());

    auto otherTone = oscillator(SignalGeneratorType::Tone);
    otherTone->copy(*tone);
    EXPECT_FLOAT_EQ(otherTone->trim(), -6.0f);
    EXPECT_EQ(otherTone->frequency(), 440);

    // Nothing in common: nothing changes, nothing is announced.
    SenderSignalLog log(target.get());
    // A tone has trim and frequency, a mic/line input gain, phantom power and pad, so no property
    // is shared. Copying a socket onto itself leaves its values as they are.
    target->copy(*tone);
    tone->copy(*tone);
    EXPECT_TRUE(log.entries.isEmpty());
    EXPECT_FLOAT_EQ(tone->trim(), -6.0f);

    // The copy goes through the public setters, so a read-only preamp keeps its value.
    auto readOnly = exo(SocketType::MicLineInput);
    bind(*readOnly, keep(record(DeviceType::StageboxK1, SocketControlMode::ReadOnly)));
    // Read after the binding, since that may already have lifted the gain to the device's limit.
    const float before = readOnly->gain();
    readOnly->copy(*source);
    EXPECT_FLOAT_EQ(readOnly->gain(), before);
    EXPECT_FALSE(readOnly->phantomPower());
}

TEST_F(SenderSocketTest, DefaultsResetEveryValueAndUnroute)
{
    auto socket = exo(SocketType::MicLineInput);
    auto info = record(DeviceType::StageboxK1);
    bind(*socket, info);
    socket->setGain(40.0f);
    socket->setPhantomPower(true);
    socket->setPadEnabled(true);
    socket->enableSafe(true);
    // The values above had to be set while the record still allowed it. Defaults must get through
    // all the same, so they cannot rely on the checked setters.
    info->mode = SocketControlMode::ReadOnly; // the setters are refused from here on

    SenderSignalLog log(socket.get());
    // The reset arrives through the console state's notification, not by a direct call. Unrouting
    // is the first thing announced, before any value changes.
    state.notifySetToDefaults();
    EXPECT_EQ(log.entries.first(), "clearAllCurrentSocketRoutings");
    EXPECT_FALSE(socket->safeEnabled());
    EXPECT_FALSE(socket->phantomPower());
    EXPECT_FALSE(socket->padEnabled());
    // The pad device's preamp starts at its lower limit.
    EXPECT_FLOAT_EQ(socket->gain(), 10.0f);

    auto tone = oscillator(SignalGeneratorType::Tone);
    tone->setTrim(-3.0f);
    tone->setFrequency(1000);
    controller->calls.clear();
    tone->setDefaults();
    EXPECT_FLOAT_EQ(tone->trim(), -18.0f);
    EXPECT_EQ(tone->frequency(), 63);
    // The frequency is sent twice, first as the lower limit of 20 and then as the tone's own
    // default of 63. The order matters, because the engine keeps the last value.
    EXPECT_EQ(controller->calls, (QStringList{"trim(8, 7, -18)", "frequency(8, 7, 20)", "frequency(8, 7, 63)"}));

    auto pink = oscillator(SignalGeneratorType::PinkNoise);
    pink->setDefaults();
    // Without a frequency property the fixed 20 remains, and the tone's 63 is not used.
    EXPECT_EQ(pink->frequency(), 20);
}

TEST_F(SenderSocketTest, CardSocketFollowsTheCardSocketItIsConformedTo)
{
    // Passing true puts the socket in the second card slot, which is seen later as Exo2Port.
    auto socket = exo(SocketType::MicLineInput, true);
    bind(*socket, keep(record(DeviceType::StageboxK1)));
    socket->setGain(30.0f);
    socket->setPhantomPower(true);
    socket->setPadEnabled(true);
    // Not conformed: stored and announced, but nothing goes to the card.
    EXPECT_FALSE(socket->isConnected());
    EXPECT_FALSE(socket->sendDataToEngine());
    EXPECT_TRUE(controller->calls.isEmpty());

    auto hardware = std::make_shared<HardwareSocket>(5, 6, 3, SocketType::MicLineInput);
    SenderSignalLog log(socket.get());
    socket->conformTo(hardware);
    // Conforming pushes the values stored so far, in the order phantom power, gain, pad. The card
    // thus takes over the socket's state and not the other way round.
    EXPECT_EQ(controller->calls, (QStringList{"phantom(5, 12, true)", "gain(5, 12, 30)", "pad(5, 12, true)"}));
    EXPECT_EQ(log.entries.last(), "enabledChanged");
    EXPECT_TRUE(socket->isConnected());
    // The band comes from the card socket's third argument, not from the sender socket.
    EXPECT_EQ(socket->socketEngineBand(), 3);
    EXPECT_EQ(socket->socketEngineModulePort(), ConsoleMessage::Exo2Port);

    // The card's reports are taken without being sent back.
    log.entries.clear();
    controller->calls.clear();
    // The gain was 30, so a report of 42 gives a delta of 12. Sending it back would return the
    // card's own value to it, so the controller has to stay silent.
    emit hardware->socketGainChanged(42.0f);
    emit hardware->socketPhantomPowerChanged(false);
    emit hardware->socketInputPadChanged(false);
    EXPECT_EQ(log.entries, (QStringList{"gainChangeDelta(12)", "gainChanged(42)", "phantomPowerChanged(false)",
                                        "padEnabledChanged(false)"}));
    EXPECT_TRUE(controller->calls.isEmpty());

    // The same card socket again changes nothing.
    log.entries.clear();
    // The check for the same card socket also prevents a second set of connections, which would
    // handle each report twice.
    socket->conformTo(hardware);
    EXPECT_TRUE(log.entries.isEmpty());
    EXPECT_TRUE(controller->calls.isEmpty());

    // A new card socket takes over; the old one's reports are ignored.
    auto replacement = std::make_shared<HardwareSocket>(5, 6, 4, SocketType::MicLineInput);
    socket->conformTo(replacement);
    // The three stored values go to the new card socket, just as at the first conforming.
    EXPECT_EQ(controller->calls.size(), 3);
    log.entries.clear();
    // This only stays silent if conforming to the replacement dropped the connections to the old
    // socket.
    emit hardware->socketGainChanged(20.0f);
    EXPECT_TRUE(log.entries.isEmpty());

    // The sender socket does not own the card socket. Once that is gone it reports itself as not
    // connected, stops sending and falls back to band 0.
    replacement.reset();
    EXPECT_FALSE(socket->isConnected());
    EXPECT_FALSE(socket->sendDataToEngine());
    EXPECT_EQ(socket->socketEngineBand(), 0);
}

TEST_F(SenderSocketTest, CardPadReportsReachTheMicLineSwitchOfAStageboxWithoutPad)
{
    auto socket = exo(SocketType::MicLineInput);
    bind(*socket, keep(record(DeviceType::StageboxK6)));
    auto hardware = std::make_shared<HardwareSocket>(5, 6, 0, SocketType::MicLineInput);
    socket->conformTo(hardware);
    // K6 has no pad, so the same report is read as the position of the mic/line switch.
    emit hardware->socketInputPadChanged(true);
    EXPECT_TRUE(socket->socketSwitchedToMic());

    auto line = exo(SocketType::LocalAnalogInput);
    bind(*line, keep(record(DeviceType::StageboxK6)));
    line->conformTo(hardware);
    // Created after conforming, so that only the effect of the report below is recorded. The line
    // socket has no switch to set and must stay silent.
    SenderSignalLog log(line.get());
    emit hardware->socketInputPadChanged(true);
    EXPECT_TRUE(log.entries.isEmpty());
}

TEST_F(SenderSocketTest, CardControlModeLivesInTheSocketInformation)
{
    auto socket = exo(SocketType::MicLineInput);
    // Full is the answer when no record is bound.
    EXPECT_EQ(socket->controlMode(), SocketControlMode::Full);
    SenderSignalLog log(socket.get());
    socket->setControlMode(SocketControlMode::ReadOnly); // nothing bound: nothing to write
    EXPECT_TRUE(log.entries.isEmpty());

    auto info = record(DeviceType::StageboxK1);
    bind(*socket, info);
    // The binding itself announces the five identity signals, which include the control mode, so
    // they are removed before counting.
    log.entries.clear();
    socket->setControlMode(SocketControlMode::ReadOnly);
    socket->setControlMode(SocketControlMode::ReadOnly);
    EXPECT_EQ(info->mode, SocketControlMode::ReadOnly);
    // Two equal requests give one write, as the second matches what the record already holds.
    EXPECT_EQ(info->controlModeWrites, 1);
    EXPECT_EQ(log.entries, QStringList{"socketControlModeChanged"});
    EXPECT_EQ(socket->controlMode(), SocketControlMode::ReadOnly);

    auto localSocket = local(SocketType::MicLineInput);
    auto localInfo = record(DeviceType::LocalIO);
    bind(*localSocket, localInfo);
    // A local socket ignores the request: its record is not written and it still answers Full.
    localSocket->setControlMode(SocketControlMode::ReadOnly);
    EXPECT_EQ(localInfo->controlModeWrites, 0);
    EXPECT_EQ(localSocket->controlMode(), SocketControlMode::Full);
}

TEST_F(SenderSocketTest, EngineIdentityOfLocalCardAndOscillatorSockets)
{
    struct Case
    {
        SocketType type;
        ConsoleMessage::AudioPort port;
    };
    // For a local socket the port follows from the type alone, and input and output of one kind
    // share it.
    const Case cases[] = {
        {SocketType::LocalAnalogInput, ConsoleMessage::LocalPort},  {SocketType::MicLineInput, ConsoleMessage::LocalPort},
        {SocketType::AesInput, ConsoleMessage::LocalAesPort},       {SocketType::AesOutput, ConsoleMessage::LocalAesPort},
        {SocketType::SignalGenerator, ConsoleMessage::OscillatorPort},
        {SocketType::PortixMadiInput, ConsoleMessage::PortixMadiPort},
        {SocketType::PortixMadiOutput, ConsoleMessage::PortixMadiPort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        // 0x12345 keeps its low 16 bits, 0x2345, as the engine number, while the full value stays
        // readable as the hardware id.
        auto socket = local(c.type, 0x12345);
        EXPECT_EQ(socket->socketEngineModulePort(), c.port);
        EXPECT_EQ(socket->socketEngineNumber(), 0x2345);
        EXPECT_EQ(socket->socketHardwareId(), 0x12345u);
        EXPECT_EQ(socket->socketEngineType(), ConsoleMessage::IoMessage);
        EXPECT_EQ(socket->socketEngineBand(), 0);
        EXPECT_EQ(socket->socketType(), c.type);
        EXPECT_TRUE(socket->isConnected());
        EXPECT_EQ(socket->name(), QString());
    }

    // A local socket built without a type takes the stored one.
    auto untyped = local(SocketType::None);
    auto info = record(DeviceType::LocalIO);
    info->type = SocketType::AesInput;
    bind(*untyped, info);
    EXPECT_EQ(untyped->socketType(), SocketType::AesInput);

    // The first slot is the counterpart to the Exo2Port case above.
    EXPECT_EQ(exo(SocketType::MicLineInput, false)->socketEngineModulePort(), ConsoleMessage::Exo1Port);

    auto tone = oscillator(SignalGeneratorType::Tone, 8);
    EXPECT_EQ(tone->name(), "Tone");
    EXPECT_EQ(tone->socketType(), SocketType::SignalGenerator);
    // The engine number is not cut from this id as it is for local sockets: 30408 fits into 16
    // bits and would stay 30408, yet 8 is expected. It comes from the socket information.
    EXPECT_EQ(tone->socketHardwareId(), 30408u);
    EXPECT_EQ(tone->socketEngineNumber(), 8);
    EXPECT_EQ(tone->socketNumber(), 9);
    EXPECT_EQ(tone->socketEngineType(), ConsoleMessage::IoMessage);
    EXPECT_EQ(tone->socketEngineModulePort(), ConsoleMessage::OscillatorPort);
    EXPECT_EQ(tone->mode(), SocketMode::Mono);
    EXPECT_EQ(tone->loadScope(), DataLoadScope::Recalled);
}

TEST_F(SenderSocketTest, OscillatorsAreNamedAfterTheirSignal)
{
    const char* names[] = {"Pink noise", "White noise", "Tone 100Hz", "Tone 500Hz", "Tone 1kHz",  "Tone 10kHz",
                           "Tone",       "Static",      "Sawtooth",   "Impulse",    "Square wave"};
    // The enum value is the index into the names, so the enum order and this table must change
    // together.
    for (int type = 0; type <= 10; ++type)
        EXPECT_EQ(oscillator(SignalGeneratorType(type))->name(), names[type]) << type;

    // Beyond the table the socket information names it.
    InternalSocketInfo info(3, "Generator", 4, nullptr);
    SignalGeneratorSenderSocket unknown(&state, controller, SignalGeneratorType(11), OscAddress("/io/x"), &info,
                                        nullptr);
    EXPECT_EQ(unknown.name(), "Generator");
}

TEST_F(SenderSocketTest, InternalSocketsAskTheirOwnersSocketNames)
{
    struct Case
    {
        InternalSocketType type;
        int modulePort;
        quint8 band;
    };
    // The three insert points share one module and are told apart only by the band, 0, 1 or 2.
    // Types without a module of their own, and a number cast in such as 14, give module 0 and band
    // 0.
    const Case cases[] = {
        {InternalSocketType::ChannelOutput, ConsoleMessage::OutputModule, 0},
        {InternalSocketType::PreInsert, ConsoleMessage::InsertModule, 0},
        {InternalSocketType::PostInsert, ConsoleMessage::InsertModule, 1},
        {InternalSocketType::RecordingInsert, ConsoleMessage::InsertModule, 2},
        {InternalSocketType::Equaliser, ConsoleMessage::EqModule, 0},
        {InternalSocketType::ChannelInput, ConsoleMessage::InputModule, 0},
        {InternalSocketType::Solo, ConsoleMessage::InputModule, 0},
        {InternalSocketType::SideChain, ConsoleMessage::DynamicsModule, 0},
        {InternalSocketType::FixedOutput, ConsoleMessage::OutputModule, 0},
        {InternalSocketType::GraphicEq, 0, 0},
        {InternalSocketType::Effect, 0, 0},
        {InternalSocketType::SpectrumAnalyzer, 0, 0},
        {InternalSocketType::MatrixInput, 0, 0},
        {InternalSocketType::SignalGenerator, 0, 0},
        {static_cast<InternalSocketType>(14), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        // Passing no socket information is allowed: module and band follow from the type alone.
        InternalSenderSocket socket(&state, controller, c.type, OscAddress("/x"), nullptr, nullptr, SocketMode::Left,
                                    DataLoadScope::Recalled);
        EXPECT_EQ(int(socket.socketEngineModulePort()), c.modulePort);
        EXPECT_EQ(socket.socketEngineBand(), c.band);
    }

    auto scopes = std::make_shared<RecordingScopeManager>();
    InternalSocketInfo info(4, "GEQ 5", 5, scopes);
    InternalSenderSocket geq(&state, controller, InternalSocketType::GraphicEq, OscAddress("/geq/4/output"), &info,
                             nullptr, SocketMode::Right, DataLoadScope::Recalled);
    EXPECT_EQ(geq.socketType(), SocketType::Internal);
    EXPECT_EQ(geq.name(), "GEQ 5");
    EXPECT_EQ(geq.socketHardwareId(), 30004u);
    EXPECT_EQ(geq.socketEngineNumber(), 4);
    EXPECT_EQ(geq.socketNumber(), 5);
    // A graphic equaliser is addressed by its own message type, which is why its module port is 0
    // in the table above.
    EXPECT_EQ(geq.socketEngineType(), ConsoleMessage::GraphicEqMessage);
    EXPECT_EQ(geq.socketEngineMode(), SocketMode::Right);
    EXPECT_TRUE(geq.routingIsAllowedOnSnapshotLoad(3));
    // The predicate's false is the result here. The scope manager is not asked, as the call list
    // checked below holds only the matrix entry.
    EXPECT_FALSE(geq.dataLoadingIsEnabled(3, [] { return false; }));

    InternalSocketInfo matrixInfo(2, "Matrix 3", 2, scopes);
    // The predicate says true and the manager false, so the expected false shows that the manager
    // decides for matrix inputs. The recorded call holds 2 from the socket information and 6 from
    // the argument.
    scopes->answer = false;
    InternalSenderSocket matrix(&state, controller, InternalSocketType::MatrixInput, OscAddress("/matrix/2"),
                                &matrixInfo, nullptr, SocketMode::Mono, DataLoadScope::Recalled);
    EXPECT_FALSE(matrix.dataLoadingIsEnabled(6, [] { return true; }));
    EXPECT_EQ(scopes->calls, QStringList{"matrixInput(2, 6)"});

    // Local sockets leave the decision to the caller's predicate.
    auto localSocket = local(SocketType::LocalAnalogInput);
    // No socket information and no scope manager are involved here, so routing is allowed and the
    // predicate's false is returned unchanged.
    EXPECT_TRUE(localSocket->routingIsAllowedOnSnapshotLoad(6));
    EXPECT_FALSE(localSocket->dataLoadingIsEnabled(6, [] { return false; }));
}

TEST_F(SenderSocketTest, EnableModeMeterAndAddress)
{
    auto meter = std::make_shared<Meter>(5);
    SenderSocket socket(&state, controller, OscAddress("/io/local/input/1"), 1, SocketType::LocalAnalogInput, 1, meter,
                        SocketMode::Left, DataLoadScope::Recalled);
    SenderSignalLog log(&socket);
    EXPECT_TRUE(socket.enabled());
    // Each setter is called twice with the same value, and only the first call may signal.
    socket.setEnabled(false);
    socket.setEnabled(false);
    socket.setSocketMode(SocketMode::Right);
    socket.setSocketMode(SocketMode::Right);
    EXPECT_EQ(log.entries, (QStringList{"enabledChanged", "modeChanged"}));
    EXPECT_EQ(socket.mode(), SocketMode::Right);
    // setSocketMode changes only what mode() returns. The engine mode keeps the Left given to the
    // constructor, so the side addressed in the engine does not move with it.
    EXPECT_EQ(socket.socketEngineMode(), SocketMode::Left);
    EXPECT_EQ(socket.socketMode(), SocketMode::Left);
    // The socket hands out a weak pointer, so a caller has to lock it before use.
    EXPECT_EQ(socket.meter().lock(), meter);
    EXPECT_EQ(socket.address().address(), "/io/local/input/1");

    socket.clearAllRoutings();
    EXPECT_EQ(log.entries.last(), "clearAllCurrentSocketRoutings");
}

TEST_F(SenderSocketTest, ConformsToHardwareOfTheSameTypeAndId)
{
    auto socket = exo(SocketType::MicLineInput);
    // The second argument is 1 here and 6 in the other tests; the match holds all the same,
    // because only the id 5 and the type are compared.
    auto same = std::make_shared<HardwareSocket>(5, 1, 0, SocketType::MicLineInput);
    auto otherId = std::make_shared<HardwareSocket>(6, 1, 0, SocketType::MicLineInput);
    auto otherType = std::make_shared<HardwareSocket>(5, 1, 0, SocketType::LineInput);
    EXPECT_TRUE(socket->conformsToHardware(same));
    EXPECT_FALSE(socket->conformsToHardware(otherId));
    EXPECT_FALSE(socket->conformsToHardware(otherType));
    // An empty pointer is a valid argument and simply matches nothing.
    EXPECT_FALSE(socket->conformsToHardware(std::weak_ptr<HardwareSocket>()));

    // Only card sockets follow a card socket.
    auto localSocket = local(SocketType::MicLineInput, 5);
    localSocket->conformTo(same);
    EXPECT_TRUE(controller->calls.isEmpty());
}

// qt_metacast returns an untyped address. With several base classes each one lies at its own
// offset, so the result has to equal the static_cast to that base and not merely be non-null.
TEST_F(SenderSocketTest, TypeCastAnswersTheFurtherBases)
{
    auto socket = local(SocketType::LocalAnalogInput);
    ISenderSocket* base = socket.get();
    EXPECT_EQ(socket->qt_metacast("Common::IOscEntity"), static_cast<Common::IOscEntity*>(base));
    EXPECT_EQ(socket->qt_metacast("Kestrune::Core::ICopyableSenderSocketProperties"),
              static_cast<Kestrune::Core::ICopyableSenderSocketProperties*>(base));
}

} // namespace
