/*
 * Runs one solo bus, turning console messages into settings of the strip's modules while keeping
 * the solo sends and the headphone monitor in step with it. Registered sends are held weakly, and
 * initialise(), a stereo switch and a change of solo position each run through them. The last two
 * first clear the solos, then initialise the sends again and pass the monitor the current mode.
 * The monitor and the no-solo source are optional, so each use of them follows a null check.
 */
#include "engine/mirror/SoloChannel.h"

#include "engine/mirror/DelayModule.h"
#include "engine/mirror/FiltersModule.h"
#include "engine/mirror/TubeModule.h"
#include "engine/mirror/DynamicsModule.h"
#include "engine/mirror/EqModule.h"
#include "engine/mirror/FaderModule.h"
#include "engine/mirror/HeadphoneMonitor.h"
#include "engine/mirror/InputModule.h"
#include "engine/mirror/InsertModule.h"
#include "engine/mirror/ISoloBusSend.h"
#include "engine/mirror/NoSoloSource.h"
#include "engine/mirror/OutputModule.h"
#include "engine/protocol/IEngineMessageSender.h"

#include <QtDebug>

namespace EMS {

using Kestrune::Engine::AudioMode;
using Kestrune::Engine::BusLeg;
using Kestrune::Engine::ChannelType;

namespace {

// The alternative input of a solo bus, fed by the no-solo source.
constexpr quint8 AlternativeInputBand = 1;
// Both ends belong to the range: parameters 34 to 79 go to the strip's general handler before the
// solo cases are considered.
constexpr quint8 FirstChannelParameter = 34;
constexpr quint8 LastChannelParameter = 79;

} // namespace

SoloChannel::SoloChannel(IMeterList* meters, quint16 channelNumber, quint16 engineChannel, quint16 soloBusNumber,
                         quint16 soloNumber, const std::shared_ptr<Kestrune::Engine::IEngineMessageSender>& sender,
                         std::shared_ptr<HeadphoneMonitor> headphoneMonitor,
                         std::shared_ptr<Kestrune::Engine::NoSoloSource> noSoloSource, QObject* parent)
    : EmsChannel(meters, ChannelType::SoloBus, true, channelNumber, engineChannel, soloBusNumber, sender, false, parent)
    , m_soloNumber(soloNumber)
    , m_headphoneMonitor(std::move(headphoneMonitor))
    , m_noSoloSource(std::move(noSoloSource))
{
}

SoloChannel::~SoloChannel() = default;

AudioMode SoloChannel::mode() const
{
    return isStereo() ? AudioMode::Stereo : AudioMode::Mono;
}

// With bus number 6, the left leg gives 6 and the right leg 7; any other leg gives NoBus.
quint16 SoloChannel::busNumber(BusLeg leg) const
{
    switch (leg) {
    case BusLeg::LeftLeg: return busNumber();
    case BusLeg::RightLeg: return quint16(busNumber() + 1);
    default: return NoBus;
    }
}

// Nothing checks for duplicates, and entries of destroyed sends stay in the list. Must not be
// called from inside a send's setEnabled or initialize, because growing the vector invalidates the
// iterators of the loop making that call.
void SoloChannel::registerSend(const std::weak_ptr<Kestrune::Engine::ISoloBusSend>& send)
{
    m_sends.push_back(send);
}

ConsoleMessage SoloChannel::ownMessage(quint8 band, quint8 parameter, const QVariant& value) const
{
    return ConsoleMessage(ConsoleMessage::SoloChannelMessage, channelNumber(), ConsoleMessage::InputModule, band,
                          ConsoleMessage::Parameter(parameter), value);
}

// Only sends registered by now are initialised here, so registration has to come first. The bus
// ends up inactive.
void SoloChannel::initialise()
{
    initialiseChannel();
    // Goes straight to the input module, because receiveConsoleMessage drops InputTrim for that
    // module and would never pass it on.
    inputModule()->receiveConsoleMessage(
        ConsoleMessage(ConsoleMessage::SoloChannelMessage, 0, ConsoleMessage::InputModule, 0,
                       ConsoleMessage::InputTrim, QVariant(0.0f)),
        0);
    initializeSoloNodes();
    connectNoSoloSource();
    if (m_headphoneMonitor) {
        m_headphoneMonitor->switchSoloMode(m_soloNumber, isStereo());
        m_headphoneMonitor->enableSoloToHeadphones(m_soloNumber, m_headphoneSwitch);
    }
    activate(false);
}

// The message value is 0 for both sides; what tells left from right is the parameter and the route
// passed beside the message.
void SoloChannel::connectNoSoloSource()
{
    if (!m_noSoloSource)
        return;
    const Kestrune::Engine::ModuleRoute route = m_noSoloSource->outputRoute();
    inputModule()->receiveConsoleMessage(ownMessage(AlternativeInputBand, ConsoleMessage::LeftSource, QVariant(0)),
                                         route.left());
    inputModule()->receiveConsoleMessage(ownMessage(AlternativeInputBand, ConsoleMessage::RightSource, QVariant(0)),
                                         route.right());
}

// The flag is inverted on its way out: activate(true) sends InputAlternate as false,
// activate(false) sends it as true.
void SoloChannel::activate(bool on)
{
    // Inactive, the bus listens to its alternative input.
    onReceiveConsoleMessage(ownMessage(0, ConsoleMessage::InputAlternate, QVariant(!on)), 0);
}

void SoloChannel::clearSolos()
{
    for (const auto& send : m_sends) {
        // Locking keeps the send alive during the call; a destroyed one yields null and is passed
        // over.
        if (const auto live = send.lock())
            live->setEnabled(false);
    }
}

void SoloChannel::initializeSoloNodes()
{
    for (const auto& send : m_sends) {
        if (const auto live = send.lock())
            live->initialize();
    }
}

// Solos go off before any module changes, and the sends are initialised only once all the modules
// are switched. The modules get true whatever isStereo() says; the monitor is given the actual
// mode.
void SoloChannel::switchStereo()
{
    clearSolos();
    // A solo bus always processes two legs; mono is heard through the monitor.
    inputModule()->setStereo(true);
    filtersModule()->setStereo(true);
    delayModule()->setStereo(true);
    tubeModule()->setStereo(true);
    eqModule()->setStereo(true);
    dynamicsModule()->setStereo(true);
    insertModule(0)->setStereo(true);
    insertModule(1)->setStereo(true);
    faderModule()->setStereo(true);
    outputModule()->setStereo(true);
    initializeSoloNodes();
    if (m_headphoneMonitor)
        m_headphoneMonitor->switchSoloMode(m_soloNumber, isStereo());
}

void SoloChannel::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    // The order of the tests decides: the input module's trim is dropped, fader gain goes to the
    // fader whichever module the message names, then the range is tested, and only the rest
    // reaches the switch.
    const quint8 parameter = message.parameter();
    if (parameter == ConsoleMessage::InputTrim && message.module() == ConsoleMessage::InputModule)
        return;
    if (parameter == ConsoleMessage::FaderGain) {
        faderModule()->receiveConsoleMessage(message, route);
        return;
    }
    if (parameter >= FirstChannelParameter && parameter <= LastChannelParameter) {
        onReceiveConsoleMessage(message, route);
        return;
    }
    switch (parameter) {
    case ConsoleMessage::SoloClear:
        if (message.boolValue())
            clearSolos();
        return;
    case ConsoleMessage::SoloAfl: {
        const int position = message.value().toInt();
        // Repeating the current position stops here, so it does not clear the solos.
        if (position == m_soloPosition)
            return;
        // Stored before the sends are initialised, so that position() already returns the new
        // value while they are.
        m_soloPosition = position;
        clearSolos();
        initializeSoloNodes();
        if (m_headphoneMonitor)
            m_headphoneMonitor->switchSoloMode(m_soloNumber, isStereo());
        return;
    }
    case ConsoleMessage::SoloInPlace:
        qWarning() << "SoloInPlace not implemented...";
        return;
    case ConsoleMessage::SoloSingle:
        qWarning() << "SoloSingle not implemented...";
        return;
    case ConsoleMessage::SoloToMonitors:
        // Remembered even without a monitor, and initialise() passes the stored value on, so a
        // switch received earlier still counts.
        m_headphoneSwitch = message.value().toInt() != 0;
        if (m_headphoneMonitor)
            m_headphoneMonitor->enableSoloToHeadphones(m_soloNumber, m_headphoneSwitch);
        return;
    case ConsoleMessage::LeftSource:
    case ConsoleMessage::RightSource:
    case ConsoleMessage::CenterSource:
        // The engine manager gives these to the no-solo source.
        return;
    default:
        onReceiveConsoleMessage(message, route);
        return;
    }
}

} // namespace EMS
