/*
 * Drives two EXO card listeners and checks the hardware devices they offer. The first group builds
 * a listener with a fixed 64 by 64 device, calls its report methods directly, and reads the effect
 * from the sockets, the card state, the conformer's recorded calls and the logged lines. The
 * second group changes the rate on a shared SamplerateSource and expects the device to change its
 * socket counts. Taking the conformer's calls also empties the record, so each later check sees
 * only what happened since.
 */
#include "core/exo/ExoDante6496CardListener.h"
#include "core/exo/ExoDanteCardListener.h"
#include "core/io/SamplerateSource.h"
#include "exo/ExoMessage.h"
#include "tests/core/exo/ExoHardwareExpectations.h"
#include "tests/core/exo/ExoSlotFixture.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

using namespace Kestrune::Core;
using Kestrune::SocketType;
using CardSocket = Quorvel::EXO::SocketType;
using Lines = std::vector<std::string>;

namespace {

class ExoDante6496CardListenerTest : public ExoSlotFixture
{
protected:
    // Looks the socket up afresh on each call, so a test reads the current device. The listener
    // must already offer a device, because front() on an empty vector is undefined.
    std::shared_ptr<HardwareSocket> input(unsigned int id) const
    {
        return listener.hardware().front()->findInputSocketWithId(static_cast<unsigned short>(id));
    }

    // Built after the base fixture, whose members it uses, and destroyed before them, so the raw
    // conformer pointer stays valid for the listener's whole life.
    ExoDante6496CardListener listener{state, port, hardwareFactory, &conformer};
};

} // namespace

TEST_F(ExoDante6496CardListenerTest, OneDeviceOfLineSockets)
{
    expectOneDevice(listener, {PortDeviceType::Dante6496, DeviceType::Dante, 64, 64});
    for (const auto& socket : listener.hardware().front()->cards().front()->sockets())
        EXPECT_EQ(socket->socketType(), socket->isSenderSocket() ? SocketType::LineInput : SocketType::LineOutput);
    // Construction alone asks for no conforming here, unlike ExoDanteCardListener, which does so
    // in its constructor.
    EXPECT_TRUE(conformer.calls.empty());
}

TEST_F(ExoDante6496CardListenerTest, InputsFollowTheReportedSocketKind)
{
    // Stops the test here if socket 5 is absent, before the lines below dereference it.
    ASSERT_TRUE(input(5));
    listener.inputSocketTypeChanged(5, CardSocket(80));
    EXPECT_EQ(input(5)->socketType(), SocketType::MicLineInput);
    EXPECT_EQ(conformer.takeCalls(), Lines{"conform()"});
    listener.inputSocketTypeChanged(5, CardSocket(80));
    EXPECT_TRUE(conformer.calls.empty()) << "an unchanged kind";

    // Each code changes the kind the previous one left: socket 6 starts as a line input, then goes
    // to local analog, line, mic/line and back to line. A report that was ignored would therefore
    // show up.
    const std::pair<int, SocketType> kinds[] = {
        {2, SocketType::LocalAnalogInput}, {47, SocketType::LineInput}, {80, SocketType::MicLineInput},
        {50, SocketType::LineInput},
    };
    for (const auto& [code, kind] : kinds) {
        SCOPED_TRACE(code);
        listener.inputSocketTypeChanged(6, CardSocket(code));
        EXPECT_EQ(input(6)->socketType(), kind);
        EXPECT_EQ(ExoDante6496CardListener::socketTypeFor(CardSocket(code)), kind);
    }

    // A socket the device lacks is dropped silently.
    listener.inputSocketTypeChanged(200, CardSocket(80));
    EXPECT_TRUE(takeLines().empty());
}

TEST_F(ExoDante6496CardListenerTest, HostConformsWhenThePortSocketHasTheKind)
{
    // The port's sockets 1 to 8 are line inputs.
    EXPECT_TRUE(listener.hostIsConformedToSocketType(7, CardSocket(47)));
    EXPECT_FALSE(listener.hostIsConformedToSocketType(7, CardSocket(80)));
    EXPECT_FALSE(listener.hostIsConformedToSocketType(7, CardSocket(3))) << "3 is no kind with controls";
    // Code 47 matched on socket 7 above, so the id alone makes this false.
    EXPECT_FALSE(listener.hostIsConformedToSocketType(200, CardSocket(47)));

    for (int code : {2, 47, 80})
        EXPECT_TRUE(listener.socketTypeInputControlsSupported(CardSocket(code))) << code;
    // Code 50 maps to a line input just as 47 does, yet has no controls, so support depends on the
    // reported code and not on the mapped kind.
    for (int code : {0, 3, 50, 84})
        EXPECT_FALSE(listener.socketTypeInputControlsSupported(CardSocket(code))) << code;
}

TEST_F(ExoDante6496CardListenerTest, PreampReportsReachTheDetectedSockets)
{
    // The spies must be attached before the reports, since they count only later emissions.
    QSignalSpy gain(input(5).get(), &HardwareSocket::socketGainChanged);
    QSignalSpy phantom(input(5).get(), &HardwareSocket::socketPhantomPowerChanged);
    QSignalSpy pad(input(5).get(), &HardwareSocket::socketInputPadChanged);
    listener.socketGainChanged(5, 42.0f);
    listener.socketPhantomPowerChanged(5, true);
    listener.socketInputPadChanged(5, false);
    ASSERT_EQ(gain.count(), 1);
    EXPECT_EQ(gain.at(0).at(0).toFloat(), 42.0f);
    ASSERT_EQ(phantom.count(), 1);
    ASSERT_EQ(pad.count(), 1);
    EXPECT_FALSE(pad.at(0).at(0).toBool());

    // A different id per report ties each logged line to its method.
    listener.socketGainChanged(200, 3.0f);
    listener.socketPhantomPowerChanged(201, true);
    listener.socketInputPadChanged(202, true);
    EXPECT_EQ(takeLines(),
              (Lines{"ExoDante6496CardListener::socketGainChanged: Unable to find input socket with ID: 200",
                     "ExoDante6496CardListener::socketPhantomPowerChanged: Unable to find input socket with ID: 201",
                     "ExoDante6496CardListener::socketInputPadChanged: Unable to find input socket with ID: 202"}));

    // Reports the console does not use.
    listener.socketGainAsUWordChanged(5, 1000);
    listener.socketSRCBypassChanged(5, true);
    listener.invalidProtocolVersionDetected(3);
    // Still the one emission from the float report, so the word-sized gain report raised no second
    // signal.
    EXPECT_EQ(gain.count(), 1);
    EXPECT_TRUE(takeLines().empty());
}

TEST_F(ExoDante6496CardListenerTest, ModuleReportsGoIntoTheCardState)
{
    listener.spidVersionChanged("4.1");
    listener.cardSrcErrorChanged(true);
    listener.cardSrcDirectionChanged(Quorvel::EXO::SrcDirection::Down);
    EXPECT_EQ(state->danteSpidVersion(), QStringLiteral("4.1"));
    EXPECT_TRUE(state->samplerateConversionError());
    EXPECT_EQ(state->samplerateConversionDirection(), SrcDirection::Down);
}

namespace {

class ExoDanteCardListenerTest : public ExoSlotFixture
{
protected:
    // The source member is initialised before this body runs. Registering the type by name lets a
    // queued connection carry the rate between threads.
    ExoDanteCardListenerTest()
    {
        // As the console registers it when it is built.
        qRegisterMetaType<SampleRate>("Kestrune::Core::SampleRate");
        session->sampleRateValue = SampleRate::SampleRate96kHz;
        source->setData(session);
    }

    std::shared_ptr<SamplerateSource> source = std::make_shared<SamplerateSource>();
};

} // namespace

TEST_F(ExoDanteCardListenerTest, DeviceFollowsTheSessionSampleRate)
{
    // At the fixture's 96 kHz the device has 32 sockets each way; at 48 kHz it has 64.
    ExoDanteCardListener listener(1, state, hardwareFactory, source, &conformer);
    expectOneDevice(listener, {PortDeviceType::Dante, DeviceType::Dante, 32, 32});
    EXPECT_EQ(conformer.takeCalls(), Lines{"conform()"}) << "already in the constructor";

    // Set on the listener's own thread, so the new device is there as soon as the call returns,
    // with no event processing.
    source->setSampleRate(SampleRate::SampleRate48kHz);
    expectOneDevice(listener, {PortDeviceType::Dante, DeviceType::Dante, 64, 64});
    EXPECT_EQ(conformer.takeCalls(), Lines{"conform()"});

    listener.handle(Quorvel::EXO::ExoMessage());
    EXPECT_TRUE(conformer.calls.empty());
}

TEST_F(ExoDanteCardListenerTest, RateChangeFromAnotherThreadArrivesQueued)
{
    ExoDanteCardListener listener(1, state, hardwareFactory, source, &conformer);
    // Discards the conform() made by the constructor, so the later checks concern the rate change
    // alone.
    conformer.takeCalls();

    QThread* other = QThread::create([this] { source->setSampleRate(SampleRate::SampleRate48kHz); });
    other->start();
    // Waiting for the thread to finish proves the rate is already set. The old 32 by 32 shape
    // below is then due to queueing and not to timing, and the thread object can be deleted.
    ASSERT_TRUE(other->wait(5000));
    delete other;
    expectOneDevice(listener, {PortDeviceType::Dante, DeviceType::Dante, 32, 32});
    EXPECT_TRUE(conformer.calls.empty());

    // Delivers the queued change on this thread; only now does the device grow and the conformer
    // get its call.
    QCoreApplication::processEvents();
    expectOneDevice(listener, {PortDeviceType::Dante, DeviceType::Dante, 64, 64});
    EXPECT_EQ(conformer.takeCalls(), Lines{"conform()"});
}
