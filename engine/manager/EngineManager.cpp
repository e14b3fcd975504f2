/*
 * Builds the mirror objects for the engine's channels, buses, matrix, effects and meters, and
 * translates between console messages and engine messages. A console message enters at
 * processConsoleMessage, which picks a handler by type; where its value holds an encoded route,
 * getEngineRouteFromConsoleMessage turns that into an engine header first. Engine replies enter at
 * receiveEngineMessage and go to the meter list, the messenger, the EXO controller or the
 * manager's own signals. Two timers poll for code dates and sample rates. The mirrors share the
 * messenger and the meter list, which must therefore exist before buildGraph and outlive the
 * mirrors.
 */
#include "engine/manager/EngineManager.h"

#include "common/ILogger.h"
#include "core/console/IEngineSettings.h"
#include "core/io/IExoController.h"
#include "engine/mirror/EffectSlot.h"
#include "engine/mirror/EmsModule.h"
#include "engine/mirror/EngineChannelFactory.h"
#include "engine/mirror/EngineMeterFilterWrapper.h"
#include "engine/mirror/GraphicEqs.h"
#include "engine/mirror/HeadphoneMonitor.h"
#include "engine/mirror/IBusMaster.h"
#include "engine/mirror/IConsoleChannel.h"
#include "engine/mirror/IEngineMeterFilter.h"
#include "engine/mirror/ISoloBusMaster.h"
#include "engine/mirror/MatrixModule.h"
#include "engine/mirror/ModuleRoute.h"
#include "engine/mirror/NoSoloSource.h"
#include "engine/mirror/SoloChannel.h"
#include "engine/mirror/SpectrumAnalyser.h"
#include "engine/protocol/MeterList.h"
#include "engine/protocol/OscParser.h"
#include "engine/protocol/TestMeters.h"

#include <QDebug>
#include <QThread>
#include <QtEndian>

#include <algorithm>

namespace EMS {

using Kestrune::Engine::ChannelType;
using Kestrune::Engine::IBusMaster;
using Kestrune::Engine::IConsoleChannel;
using Kestrune::Engine::ISoloBusMaster;

namespace {

// The I/O meter taps the manager subscribes: a port, whether they are inputs, and their
// socket indexes.
struct TapRun
{
    ConsoleMessage::AudioPort port;
    bool input;
    std::vector<quint16> sockets;
};

// Both ends are included, so 0 to 11 gives 12 sockets, and a first above last gives an empty list.
// The last socket must stay below 65535, so that the counter can pass it.
std::vector<quint16> socketRange(quint16 first, quint16 last)
{
    std::vector<quint16> sockets;
    for (quint16 s = first; s <= last; ++s)
        sockets.push_back(s);
    return sockets;
}

// Two EXO ports, each with this many input taps and as many output taps, make 256 taps in
// ioMeterTaps.
constexpr quint16 ExoSocketsPerSlot = 64;

} // namespace

// The order matters: the parser, the source for no solo and the meter list are handed to later
// objects, the graph must stand before initialise walks it, and the messenger must be open before
// initialise sends. The settings and the messenger are used without a check and must not be null.
EngineManager::EngineManager(bool warmBoot, const std::shared_ptr<Common::ILogger>& logger,
                             std::shared_ptr<Kestrune::Engine::IEngineSettings> settings,
                             std::shared_ptr<Kestrune::IExoController> exoController,
                             std::shared_ptr<EngineMessenger> messenger)
    : EngineManagerBase(nullptr)
    , m_exoController(std::move(exoController))
    , m_messenger(std::move(messenger))
    , m_logger(logger)
    , m_warmBoot(warmBoot)
{
    // The manager's signals and slots cross threads with these.
    qRegisterMetaType<EMS::EngineMessage>("EMS::EngineMessage");
    qRegisterMetaType<EMS::ConsoleMessage::AudioPort>("EMS::ConsoleMessage::AudioPort");
    qRegisterMetaType<EMS::ConsoleMessage::Parameter>("EMS::ConsoleMessage::Parameter");
    qRegisterMetaType<EMS::MeterMessageType>("EMS::MeterMessageType");
    qRegisterMetaType<Kestrune::SyncSourceOption>("Kestrune::SyncSourceOption");
    m_oscParser = std::make_unique<OscParser>();
    // Created before buildGraph, which hands it to the first solo channel.
    m_noSoloSource = std::make_shared<Kestrune::Engine::NoSoloSource>(m_messenger);
    connect(m_messenger.get(), &EngineMessenger::messageReceived, this, &EngineManager::receiveEngineMessage);

    m_meterList = std::make_unique<MeterList>(m_messenger, m_oscParser.get());
    // Simulated engine messages take the same path as real ones, so the handlers below cannot tell
    // them apart.
    connect(m_meterList.get(), &MeterList::simulateReceiveFromEngine, this, &EngineManager::receiveEngineMessage);
    connect(m_meterList.get(), &IMeterList::sendMeterData, this, &IEngineManager::meterDataAvailable);
    connect(m_meterList.get(), &IMeterList::resetMeter, this, &IEngineManager::resetMeter);
    connect(m_meterList.get(), &IMeterList::resetMeters, this, &IEngineManager::resetAllMeters);

    connect(&m_codeDatesTimer, &QTimer::timeout, this, &EngineManager::requestCodeDates);
    connect(&m_sampleRatesTimer, &QTimer::timeout, this, &EngineManager::requestSampleRates);

    buildGraph(*settings);

    // Opened after the receive connection is made, so replies that arrive at once already have a
    // handler.
    m_messenger->open();
    initialise();
    setupInputAndOutputMeters();
}

EngineManager::~EngineManager()
{
    m_codeDatesTimer.stop();
    m_sampleRatesTimer.stop();
    // The mirrors drop their meter subscriptions as they go, so they must go while the
    // meter list still exists: the master first, then the QObject children.
    m_channels.clear();
    m_soloChannels.clear();
    m_matrixModules.clear();
    m_master.reset();
    // A copy, since each deleted child removes itself from the parent's own list. It is taken
    // after the master is released, so it cannot hold a master that is already gone.
    const QObjectList mirrors = children();
    qDeleteAll(mirrors);
}

// Lays out engine channels as stereo pairs: inputs first, then buses, the master and the matrix
// channels. Buses and the master also get a second number that starts after the solo pairs. The
// creation order decides which nodes a channel gets, so moving a loop changes the graph.
void EngineManager::buildGraph(const Kestrune::Engine::IEngineSettings& settings)
{
    const Kestrune::Engine::EngineChannelFactory factory(m_messenger, this, m_meterList.get());
    m_headphoneMonitor = std::make_shared<HeadphoneMonitor>(m_messenger);

    const quint16 nSolo = settings.numberOfSoloChannels();
    const quint16 nIn = settings.numberOfInputChannels();
    const quint16 nBus = settings.numberOfBusChannels();

    std::vector<ISoloBusMaster*> soloBuses;
    for (quint16 s = 0; s < nSolo; ++s) {
        // Only solo 0 receives the source for no solo; the others get null. Solo 1 starts two
        // engine channels after solo 0, and its third argument is 2.
        auto* solo = new SoloChannel(m_meterList.get(), quint16(settings.firstSoloChannelEngineId() + s),
                                     quint16(FirstSoloEngineChannel + 2 * s), quint16(2 * s), s, m_messenger,
                                     m_headphoneMonitor, s == 0 ? m_noSoloSource : nullptr, this);
        m_soloChannels.push_back(solo);
        soloBuses.push_back(solo);
    }

    for (quint16 i = 0; i < nIn; ++i)
        m_channels.push_back(
            factory.createInputChannel(quint16(settings.firstInputChannelEngineId() + i), quint16(2 * i)));

    std::vector<IBusMaster*> busMasters;
    // With 4 inputs and 2 solos, bus 1 gets 2*4 + 2*1 = 10 as its engine channel and 2*2 + 2*1 = 6
    // as its second number.
    for (quint16 b = 0; b < nBus; ++b) {
        IBusMaster* bus = factory.createConsoleBusChannel(ChannelType::Bus, quint16(settings.firstBusChannelEngineId() + b),
                                                          quint16(2 * nIn + 2 * b), quint16(2 * nSolo + 2 * b), b);
        m_channels.push_back(bus);
        busMasters.push_back(bus);
    }

    // Takes the pair after the last bus: with 4 inputs, 2 buses and 2 solos that is 12, and 8 for
    // the second number. m_master owns the object, while m_channels and busMasters hold plain
    // pointers to it.
    m_master.reset(factory.createConsoleMasterChannel(settings.masterBusChannelEngineId(), quint16(2 * nIn + 2 * nBus),
                                                      quint16(2 * nSolo + 2 * nBus), settings.masterBusId()));
    m_channels.push_back(m_master.get());
    busMasters.push_back(m_master.get());

    // Run when the bus list is complete with the master at its end, and before the matrix channels
    // join m_channels, so those get no bus nodes.
    for (IConsoleChannel* channel : m_channels)
        channel->createBusNodes(busMasters);

    // Continues after the master's channels: with 4 inputs and 2 buses the first matrix channel is
    // 12 + MasterEngineChannels. The channel ids run on from the master's id in the same way.
    const quint16 firstMatrixEngineChannel = quint16(2 * nIn + 2 * nBus + MasterEngineChannels);
    for (quint16 m = 0; m < settings.numberOfMatrixChannels(); ++m)
        m_channels.push_back(factory.createChannel(ChannelType::Matrix,
                                                   quint16(settings.masterBusChannelEngineId() + 1 + m),
                                                   quint16(firstMatrixEngineChannel + 2 * m), m));

    // Here the matrix channels are in the list, so they get solo nodes like the inputs, the buses
    // and the master.
    for (IConsoleChannel* channel : m_channels)
        channel->createSoloNodes(soloBuses);

    for (quint16 k = 0; k < settings.numberOfMatrixInputs(); ++k)
        m_matrixModules.push_back(new MatrixModule(m_messenger, k, this));

    // Creates every slot, so code that has checked the slot number can use the pointer without a
    // null test.
    for (quint16 f = 0; f < NumberOfEffectSlots; ++f)
        m_effectSlots[f] = std::make_unique<Kestrune::Engine::EffectSlot>(
            f, quint16(FirstEffectEngineChannel + EffectEngineChannelStep * f), m_messenger, m_meterList.get());

    m_graphicEqs = std::make_shared<GraphicEqs>(m_messenger, m_meterList.get());
    m_spectrumAnalyser = std::make_shared<SpectrumAnalyser>(m_messenger, m_meterList.get());
}

// Takes a position in the list, not the solo channel number that findSoloChannelForNumber looks
// for. Beyond the end the result is null.
SoloChannel* EngineManager::soloChannel(unsigned long index) const
{
    return index < m_soloChannels.size() ? m_soloChannels[index] : nullptr;
}

// The slot is signed, so negative numbers are refused as well before the cast to an array index.
Kestrune::Engine::EffectSlot* EngineManager::effectSlot(int slot) const
{
    return slot >= 0 && slot < NumberOfEffectSlots ? m_effectSlots[std::size_t(slot)].get() : nullptr;
}

// ---- Initialisation ------------------------------------------------------------------

void EngineManager::initialise()
{
    // Done before the first write, so the start-up messages are numbered from the beginning. The
    // timers first fire after a whole interval, not at once.
    m_messenger->resetSequenceNumber();
    m_codeDatesTimer.start(CodeDatesInterval);
    m_sampleRatesTimer.start(SampleRatesInterval);

    // A warm boot leaves the channel, effect and headphone settings in the engine as they are. The
    // solo channels, the source for no solo and the meters are set up in both cases.
    if (m_warmBoot) {
        qDebug() << "EMS: Warm boot. Not initialising channels";
    } else {
        qDebug() << "EMS: Cold boot. Initialising all channels";
        initialiseChannels();
    }

    for (SoloChannel* solo : m_soloChannels)
        solo->initialise();
    m_noSoloSource->initialize();

    startMeters();
}

void EngineManager::initialiseChannels()
{
    // Blocks the calling thread, and with it the constructor, before the first cold-boot write
    // goes out.
    QThread::msleep(ColdBootPause.count());
    // The same target that processLocalIoMessage uses for a gain switch on channel 0: band 0 with
    // the local gain switch parameter.
    sendIntWrite(0, 0, EngineMessage::IOmodule, LocalGainSwitchParameter, 1);
    sendIntWrite(0, 0, EngineMessage::System, InitialSystemParameter, 0);
    for (IConsoleChannel* channel : m_channels)
        channel->initialise();
    for (const auto& slot : m_effectSlots)
        slot->initialize();
    m_headphoneMonitor->initialise(m_soloChannels);
}

// The update rate goes out before the meter list starts.
void EngineManager::startMeters()
{
    createAndSendEngineMessage(0, 0, EngineMessage::Meters, EngineMessage::UpdateRate, MeterUpdateRate);
    m_meterList->start();
}

// Gives 411 taps: 155 from the fixed runs and 256 from the EXO ports. The list order is also the
// order in which setupInputAndOutputMeters adds the meters.
std::vector<EngineManager::MeterTap> EngineManager::ioMeterTaps()
{
    using P = ConsoleMessage;
    // Local outputs are not one unbroken range: sockets 0 to 11, then 20 and 21, which makes 14
    // taps against 24 local inputs.
    std::vector<quint16> localOutputs = socketRange(0, 11);
    localOutputs.push_back(20);
    localOutputs.push_back(21);
    const std::vector<TapRun> runs{
        {P::LocalPort, true, socketRange(0, 23)},       {P::LocalPort, false, localOutputs},
        {P::LocalAesPort, false, socketRange(0, 1)},    {P::LocalAesPort, true, socketRange(0, 1)},
        {P::PortixMadiPort, true, socketRange(0, 47)},  {P::PortixMadiPort, false, socketRange(0, 47)},
        {P::OscillatorPort, true, socketRange(0, 16)},
    };

    std::vector<MeterTap> taps;
    auto add = [&taps](ConsoleMessage::AudioPort port, bool input, quint16 socket) {
        taps.push_back({port, socket, input});
    };
    for (const TapRun& run : runs) {
        for (quint16 socket : run.sockets)
            add(run.port, run.input, socket);
    }
    // Inputs of both ports come first, then outputs, with the ports taking turns by socket: EXO 1
    // socket 0, EXO 2 socket 0, EXO 1 socket 1 and so on.
    for (bool input : {true, false}) {
        for (quint16 socket = 0; socket < ExoSocketsPerSlot; ++socket) {
            add(ConsoleMessage::Exo1Port, input, socket);
            add(ConsoleMessage::Exo2Port, input, socket);
        }
    }
    return taps;
}

// In an I/O header the socket takes the channel place and the port takes the band place. The
// parameter alone separates the input from the output tap of one socket.
EngineMessage::EngineHeader EngineManager::MeterTap::header() const
{
    return EngineMessage::makeHeader(socket, quint16(port), EngineMessage::IOmodule,
                                     input ? InputTapParameter : OutputTapParameter);
}

void EngineManager::setupInputAndOutputMeters()
{
    // One key, changed field by field; the meter list takes what it keeps during the call.
    ConsoleMessage key(ConsoleMessage::IoMessage, 0, ConsoleMessage::LocalPort, 0, ConsoleMessage::LeftMeter,
                       QVariant(0));
    // Socket, port and side are set anew for each tap, so nothing is left over from the one
    // before. The side must agree in key and header: LeftMeter goes with the input tap,
    // OutputLeftMeter with the output tap.
    for (const MeterTap& tap : ioMeterTaps()) {
        key.setChannel(tap.socket);
        key.setAudioPort(tap.port);
        key.setParameter(tap.input ? ConsoleMessage::LeftMeter : ConsoleMessage::OutputLeftMeter);
        m_meterList->addMeter(&key, tap.header());
    }
}

// Asks again at each timer tick until both dates are valid, then ends its own timer. If pollStatus
// starts the timer again later, the first tick stops it without sending.
void EngineManager::requestCodeDates()
{
    if (m_sharcCodeDate.isValid() && m_fpgaCodeDate.isValid()) {
        m_codeDatesTimer.stop();
        return;
    }
    sendIntWrite(0, 0, EngineMessage::System, EngineMessage::StatusBlock, 0);
}

// Unlike the code dates, rates may change at any time, so this polling does not end by itself. The
// answers come back through receiveSampleRate.
void EngineManager::requestSampleRates()
{
    for (ConsoleMessage::AudioPort port : SampleRatePorts)
        requestSampleRate(port);
}

void EngineManager::requestSampleRate(ConsoleMessage::AudioPort port)
{
    // The port number travels as the band, and the reply is matched to its port by the same field.
    // The request status marks this as a question, with 0 as the value.
    EngineMessage request(0, quint16(port), EngineMessage::System, EngineMessage::SampleRate, true);
    request.setStatusCode(EngineMessage::Request);
    request.setValue(0);
    m_messenger->sendMessage(request);
}

void EngineManager::installSendBuffer(const EngineMessenger::SendBufferFactory& factory)
{
    m_messenger->installSendBuffer(factory);
}

void EngineManager::installReceiveFilter(const std::shared_ptr<Kestrune::Engine::IEngineReceiveFilter>& filter)
{
    m_messenger->installReceiveFilter(filter);
}

// A null filter removes the current one. Installing another replaces the wrapper, and the old one
// goes when its last holder lets go.
void EngineManager::installMeterFilter(const std::shared_ptr<Kestrune::Engine::IEngineMeterFilter>& filter)
{
    if (!filter) {
        m_meterFilter.reset();
        return;
    }
    // The wrapper is deleted through its event loop, because it may be released while one of its
    // own calls is still running. This deleter is why the pointer is not built with make_shared.
    m_meterFilter = std::shared_ptr<Kestrune::Engine::EngineMeterFilterWrapper>(
        new Kestrune::Engine::EngineMeterFilterWrapper(filter, m_meterList.get()),
        [](Kestrune::Engine::EngineMeterFilterWrapper* wrapper) { wrapper->deleteLater(); });
    // The filter gets a weak pointer and so does not keep the wrapper alive; it must expect the
    // store to be gone after removal.
    filter->setMeterStore(std::weak_ptr<Kestrune::Engine::IMeterStore>(m_meterFilter));
}

// ---- Sending -------------------------------------------------------------------------

void EngineManager::sendEngineMessage(const EngineMessage& message)
{
    m_messenger->sendMessage(message);
}

// Sends the value as a float. sendIntWrite and sendValueWrite differ in the type they pass to
// setValue, so changing from one to another can change how the value is encoded.
void EngineManager::createAndSendEngineMessage(quint16 channel, quint16 port_band_buss,
                                               EngineMessage::EngineModule module, quint8 parameter, float value)
{
    EngineMessage message(channel, port_band_buss, module, parameter, true);
    message.setValue(value);
    m_messenger->sendMessage(message);
}

void EngineManager::sendIntWrite(quint16 channel, quint16 band, EngineMessage::EngineModule module, quint8 parameter,
                                 int value)
{
    EngineMessage message(channel, band, module, parameter, true);
    message.setValue(value);
    m_messenger->sendMessage(message);
}

void EngineManager::sendValueWrite(quint16 channel, quint16 band, EngineMessage::EngineModule module,
                                   quint8 parameter, const QVariant& value)
{
    EngineMessage message(channel, band, module, parameter, true);
    message.setValue(value);
    m_messenger->sendMessage(message);
}

// ---- Console message dispatch -----------------------------------------------------------

void EngineManager::processConsoleMessage(const ConsoleMessage& message)
{
    // Meter taps reach the engine through the meter list only.
    if (message.isMeter() || message.messageType() >= ConsoleMessage::MessageTypeLimit)
        return;

    // Types without a case are dropped here. Analyser and graphic EQ messages have their route
    // resolved even when the value holds none; the route is then 0.
    switch (message.messageType()) {
    case ConsoleMessage::SystemMessage:
        processSystemMessage(message);
        break;
    case ConsoleMessage::ChannelMessage:
        processChannelMessage(message);
        break;
    case ConsoleMessage::SoloChannelMessage:
        processSoloMessage(message);
        break;
    case ConsoleMessage::AnalyserMessage:
        m_spectrumAnalyser->receiveConsoleMessage(message, getEngineRouteFromConsoleMessage(message));
        break;
    case ConsoleMessage::EffectMessage:
        processFxMessage(message);
        break;
    case ConsoleMessage::GraphicEqMessage:
        m_graphicEqs->receiveConsoleMessage(message, getEngineRouteFromConsoleMessage(message));
        break;
    case ConsoleMessage::MatrixInputMessage:
        processMatrixMessage(message);
        break;
    case ConsoleMessage::MonitorMessage:
        processMonitorMessage(message);
        break;
    case ConsoleMessage::IoMessage:
        processIoMessage(message);
        break;
    default:
        break;
    }
}

// The route is worked out for every channel message, whatever its parameter. A message for an
// unknown channel number is dropped before any parsing.
void EngineManager::processChannelMessage(const ConsoleMessage& message)
{
    IConsoleChannel* channel = findChannelForNumber(message.channel());
    if (!channel)
        return;
    channel->receiveConsoleMessage(message, getEngineRouteFromConsoleMessage(message));
}

void EngineManager::processMatrixMessage(const ConsoleMessage& message)
{
    if (message.channel() >= m_matrixModules.size())
        return;
    // Only LeftSource carries a route in its value; for the other parameters the module gets a
    // default header and reads the message itself.
    const EngineMessage::EngineHeader route =
        message.parameter() == ConsoleMessage::LeftSource ? getEngineRouteFromConsoleMessage(message) : EngineMessage::EngineHeader();
    m_matrixModules[message.channel()]->receiveConsoleMessage(message, route);
}

// Inputs, buses, the master and the matrix channels share one list, so their numbers must not
// overlap: the first match wins.
IConsoleChannel* EngineManager::findChannelForNumber(quint16 number) const
{
    for (IConsoleChannel* channel : m_channels) {
        if (channel && channel->number() == number)
            return channel;
    }
    return nullptr;
}

SoloChannel* EngineManager::findSoloChannelForNumber(quint16 number) const
{
    for (SoloChannel* solo : m_soloChannels) {
        if (solo && solo->soloChannelNumber() == number)
            return solo;
    }
    return nullptr;
}

// Works in two steps: the bytes are parsed into a console message that names the signal, and
// consoleToEngineRoute turns that into a header. A result of 0 covers a value that is no byte
// array, an invalid route and a route naming the system.
EngineMessage::EngineHeader EngineManager::getEngineRouteFromConsoleMessage(const ConsoleMessage& message)
{
    const QVariant value = message.value();
    if (value.userType() != QMetaType::QByteArray)
        return 0;
    ConsoleMessage route;
    m_oscParser->parse(&route, value.toByteArray());
    route.checkValid();
    if (!route.isValid()) {
        qWarning() << "Invalid copnsole route found!";
        return 0;
    }
    return consoleToEngineRoute(route);
}

// Turns a console address into the header of the engine signal behind it. Channels convert their
// own routes, solo and effect routes have helpers, and the rest is built from channel and band
// directly.
EngineMessage::EngineHeader EngineManager::consoleToEngineRoute(const ConsoleMessage& route) const
{
    if (!route.isValid())
        return 0;
    const quint16 c = route.channel();
    const quint16 b = route.band();
    switch (route.messageType()) {
    case ConsoleMessage::SystemMessage:
        return 0;
    case ConsoleMessage::ChannelMessage:
        if (IConsoleChannel* channel = findChannelForNumber(c))
            return channel->convertRoute(route);
        // An unknown channel does not give 0 but a System header that still carries the channel
        // and band numbers.
        return EngineMessage::makeHeader(c, b, EngineMessage::System, RouteParameter);
    case ConsoleMessage::SoloChannelMessage:
        return soloRoute(route);
    case ConsoleMessage::AnalyserMessage:
        // Analyser signals live in the GraphicEQ module, with their channel numbers shifted by
        // AnalyserChannelOffset.
        return EngineMessage::makeHeader(quint16(c + AnalyserChannelOffset), b, EngineMessage::GraphicEQ,
                                         RouteParameter);
    case ConsoleMessage::EffectMessage:
        return effectRoute(route);
    case ConsoleMessage::IoMessage:
        // The console module of an I/O route is its port. Its low eight bits become the band, so
        // 0x0103 would give band 3.
        return EngineMessage::makeHeader(c, quint16(route.module() & 0xFF), EngineMessage::IOmodule, RouteParameter);
    default:
        // Types 3, 6, 7 and 8 name their engine module by their own number.
        return EngineMessage::makeHeader(c, b, EngineMessage::EngineModule(route.messageType()), RouteParameter);
    }
}

EngineMessage::EngineHeader EngineManager::effectRoute(const ConsoleMessage& route) const
{
    const quint16 c = route.channel();
    const quint16 b = route.band();
    // A slot number outside the array must leave here, before the array is indexed. It gets the
    // same System header as a parameter that is not listed below.
    if (c >= NumberOfEffectSlots)
        return EngineMessage::makeHeader(c, b, EngineMessage::System, RouteParameter);
    const Kestrune::Engine::EffectSlot& slot = *m_effectSlots[c];
    EngineMessage::EngineHeader header;
    switch (route.parameter()) {
    // Effect outputs come from the slot's sender route and carry RouteParameter, while the source
    // cases use the receiver route with parameter 0. The side is picked by left or right, since
    // the two need not be neighbours.
    case ConsoleMessage::FxLeft:
        header = slot.senderRoute().left();
        header.setParameter(RouteParameter);
        return header;
    case ConsoleMessage::FxRight:
        header = slot.senderRoute().right();
        header.setParameter(RouteParameter);
        return header;
    case ConsoleMessage::FxLeftSource:
        header = slot.receiverRoute().left();
        header.setParameter(0);
        return header;
    case ConsoleMessage::FxRightSource:
        header = slot.receiverRoute().right();
        header.setParameter(0);
        return header;
    default:
        return EngineMessage::makeHeader(c, b, EngineMessage::System, RouteParameter);
    }
}

EngineMessage::EngineHeader EngineManager::soloRoute(const ConsoleMessage& route) const
{
    SoloChannel* solo = findSoloChannelForNumber(route.channel());
    // An unknown solo number falls back to the first solo channel, so a route still results as
    // long as one solo bus exists.
    if (!solo && !m_soloChannels.empty())
        solo = m_soloChannels.front();
    // Without solo buses there is nothing to name.
    if (!solo)
        return 0;

    const quint8 p = route.parameter();
    const quint16 b = route.band();
    EngineMessage::EngineHeader header;
    switch (route.module()) {
    // The input of a solo route belongs to the shared source for no solo, not to the solo channel
    // found above. Parameters other than the right and center source give the left input.
    case ConsoleMessage::InputModule: {
        const EngineMessage::EngineHeader input = p == ConsoleMessage::RightSource ? m_noSoloSource->rightInputRoute()
            : p == ConsoleMessage::CenterSource                                 ? m_noSoloSource->centerInputRoute()
                                                                                : m_noSoloSource->leftInputRoute();
        header = EngineMessage::makeHeader(input.channel(), quint16(input.band() & 0xFF), input.module(), 0);
        break;
    }
    // Here the band does not go into the header: it selects the insert, and the solo channel names
    // the engine module that feeds it.
    case ConsoleMessage::InsertModule:
        header = EngineMessage::makeHeader(solo->leftEngineChannelNumber(), 0,
                                           solo->getInsertSourceModule(quint8(b)), 0);
        break;
    case ConsoleMessage::OutputModule:
        // Solo results come in pairs: solo number 1 has its left result at FirstSoloMatrixResult +
        // 2, and the right signal step below makes that + 3.
        header = EngineMessage::makeHeader(quint16(FirstSoloMatrixResult + 2 * solo->soloNumber()), b,
                                           EngineMessage::MatResult, 0);
        break;
    default:
        header = EngineMessage::makeHeader(
            solo->leftEngineChannelNumber(), b,
            EmsModule::consoleToEngineModule(ConsoleMessage::ChannelModule(route.module())), 0);
        break;
    }
    // The cases above build the left side; the right signal is the next engine channel.
    // RightSource is another parameter and is not shifted.
    if (p == ConsoleMessage::RightSignal)
        header.setChannel(quint16(header.channel() + 1));
    // Set last for every case, replacing the 0 the headers were built with.
    header.setParameter(RouteParameter);
    return header;
}

// The parameter number passes through unchanged, so console system parameters must carry the
// numbers the engine uses.
void EngineManager::processSystemMessage(const ConsoleMessage& message)
{
    sendValueWrite(0, 0, EngineMessage::System, message.parameter(), message.value());
}

void EngineManager::processSoloMessage(const ConsoleMessage& message)
{
    switch (message.parameter()) {
    // Signal messages hold a route in their value, so it is resolved before the solo channel sees
    // the message. An unknown solo number drops the message here, without soloRoute's fallback to
    // the first channel.
    case ConsoleMessage::LeftSignal:
    case ConsoleMessage::RightSignal:
    case ConsoleMessage::ClearSignal: {
        const EngineMessage::EngineHeader route = getEngineRouteFromConsoleMessage(message);
        if (SoloChannel* solo = findSoloChannelForNumber(message.channel()))
            solo->receiveConsoleMessage(message, route);
        break;
    }
    // Source messages go to the one shared source object, so the message's channel number does not
    // select a solo channel here.
    case ConsoleMessage::LeftSource:
    case ConsoleMessage::RightSource:
    case ConsoleMessage::CenterSource:
        m_noSoloSource->receiveConsoleMessage(message, getEngineRouteFromConsoleMessage(message));
        break;
    // The remaining parameters hold plain values, so they are passed on with route 0 and no
    // parsing.
    default:
        if (SoloChannel* solo = findSoloChannelForNumber(message.channel()))
            solo->receiveConsoleMessage(message, 0);
        break;
    }
}

void EngineManager::processFxMessage(const ConsoleMessage& message)
{
    const quint16 slot = message.channel();
    if (slot >= NumberOfEffectSlots) {
        qWarning() << "Unable to handle effect message. The slot number" << slot << "is too large.";
        return;
    }
    const quint8 p = message.parameter();
    // Only the two source parameters name a signal. For others the default header avoids reading a
    // plain effect value as a route.
    const EngineMessage::EngineHeader route =
        p == ConsoleMessage::FxLeftSource || p == ConsoleMessage::FxRightSource
            ? getEngineRouteFromConsoleMessage(message)
            : EngineMessage::EngineHeader();
    m_effectSlots[slot]->handle(message, route);
}

void EngineManager::processMonitorMessage(const ConsoleMessage& message)
{
    qDebug().noquote() << "monitor processing NYA" << message.description();
}

void EngineManager::processIoMessage(const ConsoleMessage& message)
{
    // These parameters are settled before the port is looked at, so an output source or output
    // trim for a local port does not pass through processLocalIoMessage.
    switch (message.parameter()) {
    case ConsoleMessage::LeftSource:
        processOutputRouteMessage(message);
        return;
    case ConsoleMessage::IoOutputTrim: {
        // Works on a copy, as the message is const. The decibel value becomes a gain here and the
        // parameter becomes InputTrim, so the gain must not be converted a second time further on.
        ConsoleMessage trim = message;
        trim.setParameter(EngineMessage::InputTrim);
        trim.setValue(EmsModule::dbToGain(message.floatValue(MinimumTrimDb, MaximumTrimDb)));
        processStandardIoMessage(trim);
        return;
    }
    // Signal messages end here without a write to the engine.
    case ConsoleMessage::LeftSignal:
    case ConsoleMessage::ClearSignal:
        return;
    default:
        break;
    }

    // For I/O messages the module field holds the audio port. The EXO cases only log a warning and
    // send nothing.
    switch (message.module()) {
    case ConsoleMessage::LocalAesPort:
    case ConsoleMessage::LocalPort:
        processLocalIoMessage(message);
        break;
    case ConsoleMessage::OscillatorPort:
    case ConsoleMessage::PortixMadiPort:
    case ConsoleMessage::HostPort:
        processStandardIoMessage(message);
        break;
    case ConsoleMessage::Exo1Port:
        qWarning() << "Enginemanager should no longer receive EXO messages for EXO 1";
        break;
    case ConsoleMessage::Exo2Port:
        qWarning() << "Enginemanager should no longer receive EXO messages for EXO 2";
        break;
    default:
        break;
    }
}

// Tells an output socket where to take its signal from: the socket is the channel, the port is the
// band, and the value is the engine header of the source. A message without a readable route
// writes 0.
void EngineManager::processOutputRouteMessage(const ConsoleMessage& message)
{
    EngineMessage write(message.channel(), quint16(message.module()), EngineMessage::IOmodule,
                        EngineMessage::InputSource, true);
    write.setValue(getEngineRouteFromConsoleMessage(message));
    m_messenger->sendMessage(write);
}

void EngineManager::processStandardIoMessage(const ConsoleMessage& message)
{
    // Output trim arrives in decibels and leaves as a gain, so 0 dB becomes 1.0. Other parameters
    // keep their value and its type.
    if (message.parameter() == EngineMessage::OutputTrim) {
        EngineMessage write(message.channel(), quint16(message.module()), EngineMessage::IOmodule,
                            message.parameter(), true);
        write.setValue(EmsModule::dbToGain(message.floatValue(MinimumTrimDb, MaximumTrimDb)));
        m_messenger->sendMessage(write);
        return;
    }
    sendValueWrite(message.channel(), quint16(message.module()), EngineMessage::IOmodule, message.parameter(),
                   message.value());
}

// Local and local AES sockets do not use their port number as the band. The parameter picks it: 2
// for the input source and the output sample rate, 0 for the gain switch, and 10 for the rest.
void EngineManager::processLocalIoMessage(const ConsoleMessage& message)
{
    constexpr quint16 ConverterBand = 2;
    constexpr quint16 GainSwitchBand = 0;
    constexpr quint16 LocalBand = 10;
    quint16 band = LocalBand;
    quint8 parameter = message.parameter();
    switch (message.parameter()) {
    case ConsoleMessage::IoInputSrc:
    case ConsoleMessage::IoOutputSampleRate:
        band = ConverterBand;
        break;
    case ConsoleMessage::IoGainSwitch:
        band = GainSwitchBand;
        // The gain switch has a different number in the engine, so the parameter is replaced along
        // with the band.
        parameter = LocalGainSwitchParameter;
        break;
    default:
        break;
    }
    sendValueWrite(message.channel(), band, EngineMessage::IOmodule, parameter, message.value());
}

// Meter settings apply to the whole meter module, so channel and band are 0. An unlisted type
// returns before anything is sent.
void EngineManager::processMeterMessage(MeterMessageType type, float value)
{
    quint8 parameter = 0;
    switch (type) {
    case MeterUpdateInterval:
        parameter = EngineMessage::UpdateRate;
        break;
    case MeterAttack:
        parameter = EngineMessage::Attack;
        break;
    case MeterRelease:
        parameter = EngineMessage::Release;
        break;
    case MeterPeakHold:
        parameter = EngineMessage::PeakHold;
        break;
    default:
        return;
    }
    createAndSendEngineMessage(0, 0, EngineMessage::Meters, parameter, value);
}

// ---- Engine replies ------------------------------------------------------------------

void EngineManager::receiveEngineMessage(const EngineMessage& message)
{
    // Replies are sorted by module and then by parameter. Meter replies leave early, and modules
    // other than Meters and System are ignored.
    const EngineMessage::EngineHeader header = message.header();
    const QByteArray data = message.data();
    if (header.module() == EngineMessage::Meters) {
        // A meter count needs four bytes of data; a shorter message is reported to the meter list
        // as a count of 0.
        if (header.parameter() == EngineMessage::StreamerBlock)
            m_meterList->receiveMeterData(data);
        else if (header.parameter() == EngineMessage::Count)
            m_meterList->receiveMeterCount(data.size() >= 4 ? message.dataWord(0) : 0);
        return;
    }
    if (header.module() != EngineMessage::System)
        return;
    switch (header.parameter()) {
    // Tells the messenger that the reset it can start through sendResetEngine is over.
    case EngineMessage::Reset:
        m_messenger->engineResetDone();
        break;
    case EngineMessage::SampleRate:
        // The band names the port, as in the request. Without four data bytes the rate counts as
        // 0.
        receiveSampleRate(EngineMessage::AudioPort(header.band()), data.size() >= 4 ? message.dataFloat(0) : 0.0f);
        break;
    case EngineMessage::SerialData:
        receiveSerialData(message);
        break;
    case EngineMessage::StatusBlock:
        receiveStatusBlock(message);
        break;
    default:
        break;
    }
}

void EngineManager::receiveSampleRate(EngineMessage::AudioPort port, float rate)
{
    // The cast relies on console and engine numbering the audio ports alike. The position found in
    // SampleRatePorts is also the index into m_sampleRates, so both must keep the same order and
    // length.
    const auto found = std::find(SampleRatePorts.begin(), SampleRatePorts.end(), ConsoleMessage::AudioPort(port));
    if (found == SampleRatePorts.end())
        return;
    float& stored = m_sampleRates[std::size_t(found - SampleRatePorts.begin())];
    // Polling brings the same rate again and again, so only a difference is stored and signalled.
    // With 48000 stored, a reply of 48000 ends here and one of 44100 goes out.
    if (rate == stored)
        return;
    stored = rate;
    emit sampleRateChanged(ConsoleMessage::AudioPort(port), rate);
}

// Answers from the last reply without asking the engine. A port that is not polled gives 0.
float EngineManager::sampleRate(ConsoleMessage::AudioPort port) const
{
    const auto found = std::find(SampleRatePorts.begin(), SampleRatePorts.end(), port);
    return found == SampleRatePorts.end() ? 0.0f : m_sampleRates[std::size_t(found - SampleRatePorts.begin())];
}

// The data starts with a four-byte count, followed by the bytes for the EXO controller; the low
// eight bits of the band go along as its first argument. Data too short for the count is dropped.
void EngineManager::receiveSerialData(const EngineMessage& message)
{
    constexpr int CountSize = 4;
    const QByteArray data = message.data();
    if (data.size() < CountSize)
        return;
    const qint32 count = qint32(message.dataWord(0));
    const int available = data.size() - CountSize;
    // The count is limited to what arrived: 10 data bytes leave 6 after the count, so a count of
    // 20 passes 6 and a count of 4 passes 4. A negative count passes whatever is there.
    const int length = count < 0 ? available : std::min(available, int(count));
    const QByteArray payload = data.mid(CountSize, length);
    // The payload pointer is good only during this call, because the byte array ends with it.
    if (m_exoController)
        m_exoController->receiveExoData(quint8(message.header().band() & 0xFF),
                                        reinterpret_cast<const quint8*>(payload.constData()), payload.size());
}

void EngineManager::receiveStatusBlock(const EngineMessage& message)
{
    // Day, month, year after 2000, each binary-coded decimal.
    constexpr int SharcDayByte = 5;
    // A date takes three bytes, so the SHARC date needs a block of at least 8 bytes and the FPGA
    // date one of at least 12. A 10-byte block can set the first and not the second.
    constexpr int FpgaDayByte = 9;
    const QByteArray data = message.data();
    auto byte = [&data](int i) { return quint8(data.at(i)); };
    // A short block only updates the dates whose bytes it holds.
    if (!m_sharcCodeDate.isValid() && data.size() > SharcDayByte + 2)
        m_sharcCodeDate.setBinaryCodedDate(byte(SharcDayByte + 2), byte(SharcDayByte + 1), byte(SharcDayByte));
    // A date that is already valid is kept, so later blocks cannot change it. The arguments run
    // from year to day, the reverse of the byte order.
    if (!m_fpgaCodeDate.isValid() && data.size() > FpgaDayByte + 2)
        m_fpgaCodeDate.setBinaryCodedDate(byte(FpgaDayByte + 2), byte(FpgaDayByte + 1), byte(FpgaDayByte));
    // Sent for every block, even when nothing changed or one date is still invalid, so receivers
    // must cope with both.
    emit codeDatesAvailable(m_sharcCodeDate, m_fpgaCodeDate);
}

// ---- Control -------------------------------------------------------------------------

void EngineManager::setSyncSource(Kestrune::SyncSourceOption source)
{
    // The internal clock has no case of its own: it, and a value outside the enumeration, is sent
    // as 0.
    int value = 0;
    switch (source) {
    case Kestrune::SyncSourceOption::SyncSourceWordClock:
        value = EngineMessage::WordClock;
        break;
    case Kestrune::SyncSourceOption::SyncSourceLocalAes:
        value = EngineMessage::LocalAes;
        break;
    case Kestrune::SyncSourceOption::SyncSourceExo1:
        value = EngineMessage::Exo1;
        break;
    case Kestrune::SyncSourceOption::SyncSourceExo2:
        value = EngineMessage::Exo2;
        break;
    default:
        break;
    }
    sendIntWrite(0, 0, EngineMessage::System, EngineMessage::SetSyncSource, value);
}

// The timers and meters stop before the messenger closes, because they work through it. Calling
// this again is possible, as the pointers stay set and are tested.
void EngineManager::closeEngineComms()
{
    m_codeDatesTimer.stop();
    m_sampleRatesTimer.stop();
    if (m_testMeters)
        m_testMeters->stop();
    if (m_meterList)
        m_meterList->stop();
    if (m_messenger)
        m_messenger->close();
}

void EngineManager::startEngineMessaging()
{
    m_messenger->enableDataSending();
}

// Holds data sending back until startEngineMessaging. The engine facade calls the pair around a
// session load.
void EngineManager::stopEngineMessaging()
{
    m_messenger->disableDataSending();
}

void EngineManager::resetEngine() {}

// The engine's reset reply comes back through receiveEngineMessage, which then calls
// engineResetDone on the messenger.
void EngineManager::sendResetEngine()
{
    m_messenger->resetEngine();
}

void EngineManager::stopMeters()
{
    m_meterList->stop();
}

// Any earlier test run is ended first, with the meter list stopped while it goes. The list runs
// again before the new test meters are created on it, and a second call simply replaces the
// interval.
void EngineManager::startTestMeters(int interval)
{
    m_meterList->stop();
    m_testMeters.reset();
    m_meterList->start();
    m_testMeters = std::make_unique<TestMeters>(m_meterList.get(), interval);
}

// The meter list is stopped before the test meters that use it go, and it is not started again
// here.
void EngineManager::stopTestMeters()
{
    m_meterList->stop();
    m_testMeters.reset();
}

// Switching on while polling already runs starts both intervals afresh, so the next requests come
// one whole interval later.
void EngineManager::pollStatus(bool on)
{
    if (on) {
        m_codeDatesTimer.start(CodeDatesInterval);
        m_sampleRatesTimer.start(SampleRatesInterval);
    } else {
        m_codeDatesTimer.stop();
        m_sampleRatesTimer.stop();
    }
}

} // namespace EMS
