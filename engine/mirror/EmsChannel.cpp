/*
 * Builds the modules of one strip, hands console messages to them and links each processing block
 * to the next. Strip-wide settings go through processConfigMessage, which stores or checks the new
 * state before the modules are told. The flag m_dynamicsBeforeEq steers the routing:
 * switchEqDynamicsOrder wires the chain from it, and preProcessingInsertOutputRouteChanged renews
 * only the chain's first link. convertToRoute turns a console message into the engine header of
 * the signal it names. initialiseChannel is a separate step after construction, since the
 * constructor sets up neither solo nodes nor bus sources.
 */
#include "engine/mirror/EmsChannel.h"

#include "engine/mirror/BusSendModule.h"
#include "engine/mirror/DelayModule.h"
#include "engine/mirror/DynamicsModule.h"
#include "engine/mirror/EqModule.h"
#include "engine/mirror/FaderModule.h"
#include "engine/mirror/FiltersModule.h"
#include "engine/mirror/InputModule.h"
#include "engine/mirror/InsertModule.h"
#include "engine/mirror/OutputModule.h"
#include "engine/mirror/PanModule.h"
#include "engine/mirror/TubeModule.h"
#include "engine/protocol/IEngineMessageSender.h"

namespace EMS {

using Kestrune::Engine::AutomixerDevice;
using Kestrune::Engine::ChannelType;
using Kestrune::Engine::ModuleRoute;
using Kestrune::Engine::PostInsertMode;

namespace {

enum ConfigurationParameter : quint8 {
    TypeParameter = ConsoleMessage::ConfigurationType,
    StereoParameter = ConsoleMessage::ConfigurationStereo,
    OrderParameter = ConsoleMessage::ConfigurationDynEqOrder,
    // This message carries two things: the mode in its value and the automixer device in its band.
    PostFadeInsertParameter = ConsoleMessage::ConfigurationPostFadeInsert,
};

// Insert bands 0 and 1 index m_inserts; band 2, the first one past that array, belongs to the
// input module.
constexpr quint8 InputInsertBand = 2;
// Arrives addressed to the pan module but is applied by the bus sends.
constexpr quint8 LrmGainParameter = ConsoleMessage::PanSendGain;

bool isRightLeg(quint8 parameter)
{
    return parameter == ConsoleMessage::RightSource || parameter == ConsoleMessage::RightSignal;
}

} // namespace

EmsChannel::EmsChannel(IMeterList* meters, ChannelType type, bool stereo, quint16 number, quint16 engineChannel,
                       quint16 busNumber, const std::shared_ptr<Kestrune::Engine::IEngineMessageSender>& sender,
                       bool centreLeg, QObject* parent)
    : QObject(parent)
    , m_sender(sender)
    , m_channelType(type)
    , m_stereo(stereo)
    , m_number(number)
    , m_engineChannel(engineChannel)
    // An input channel has no bus result.
    , m_busNumber(type == ChannelType::Input ? NoBus : busNumber)
{
    // The order of creation matters from here on: the EQ needs the input's output route, the
    // dynamics need the EQ's, and the inserts need routes from the input, EQ, dynamics and fader.
    const quint16 c = engineChannel;
    m_input = new InputModule(sender, meters, centreLeg, stereo, c, number, type, this);
    m_filters = new FiltersModule(sender, stereo, c, this);
    m_delay = new DelayModule(sender, stereo, c, this);
    m_tube = new TubeModule(sender, stereo, c, this);
    m_eq = new EqModule(sender, meters, stereo, c, number, m_input->outputRoute(), centreLeg, this);
    m_dynamics = new DynamicsModule(sender, meters, stereo, c, number, m_eq->outputRoute(), centreLeg, this);
    m_fader = new FaderModule(sender, stereo, c, this);
    m_inserts[0] = new InsertModule(sender, stereo, c, number, type, m_input->outputRoute(), m_eq->inputRoute(),
                                    meters, this);
    // The slot uses m_eq and m_dynamics, so both must exist before this connection is made.
    connect(m_inserts[0], &InsertModule::outputRouteChanged, this,
            &EmsChannel::preProcessingInsertOutputRouteChanged);
    m_inserts[1] = new InsertModule(sender, stereo, c, number, type, m_dynamics->outputRoute(),
                                    m_fader->inputRoute(), meters, this);
    // A solo bus gets no bus sends and only an input channel gets a pan block. The pointers stay
    // null otherwise, so the methods here test them before use.
    if (type != ChannelType::SoloBus)
        m_busSend = new BusSendModule(this);
    if (type == ChannelType::Input)
        m_pan = new PanModule(sender, stereo, c, this);
    m_output = new OutputModule(sender, meters, centreLeg, stereo, c, number, type, this);

    // The order flag starts at 0, so this wires EQ before dynamics.
    switchEqDynamicsOrder();
}

EmsChannel::~EmsChannel() = default;

InsertModule* EmsChannel::insertModule(int index) const
{
    // A negative or too large index gives null instead of reading outside the array.
    return index >= 0 && index < NumberOfInserts ? m_inserts[std::size_t(index)] : nullptr;
}

void EmsChannel::onReceiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    switch (message.module()) {
    case ConsoleMessage::ConfigurationModule: processConfigMessage(message); break;
    case ConsoleMessage::InputModule: m_input->receiveConsoleMessage(message, route); break;
    case ConsoleMessage::FilterModule: m_filters->receiveConsoleMessage(message, route); break;
    case ConsoleMessage::DelayModule: m_delay->receiveConsoleMessage(message, route); break;
    case ConsoleMessage::TubeModule: m_tube->receiveConsoleMessage(message, route); break;
    case ConsoleMessage::EqModule: m_eq->receiveConsoleMessage(message, route); break;
    case ConsoleMessage::DynamicsModule: m_dynamics->receiveConsoleMessage(message, route); break;
    case ConsoleMessage::FaderModule: m_fader->receiveConsoleMessage(message, route); break;
    case ConsoleMessage::OutputModule: m_output->receiveConsoleMessage(message, route); break;
    case ConsoleMessage::InsertModule:
        // Bands above InputInsertBand match neither branch and are dropped.
        if (message.band() < NumberOfInserts)
            m_inserts[message.band()]->receiveConsoleMessage(message, route);
        else if (message.band() == InputInsertBand)
            m_input->receiveInsertMessage(message, route);
        break;
    case ConsoleMessage::BusSendModule:
        if (m_busSend)
            m_busSend->receiveConsoleMessage(message, route);
        break;
    case ConsoleMessage::PanModule:
        // Handled before the pan block and left with a break, so the pan block does not see this
        // parameter.
        if (message.parameter() == LrmGainParameter) {
            if (m_busSend)
                m_busSend->setLrmGain(message.floatValue(EmsModule::MinimumDb, MaximumLrmGainDb));
            break;
        }
        if (m_pan)
            m_pan->receiveConsoleMessage(message, route);
        // The direct outputs of a stereo input follow the pan, with or without a pan block.
        if (message.parameter() == ConsoleMessage::PanPosition)
            m_output->setPanPosition(message.floatValue(-1.0f, 1.0f));
        break;
    default:
        // Modules above the output do not exist.
        break;
    }
}

void EmsChannel::processConfigMessage(const ConsoleMessage& message)
{
    // A value that cannot be converted to a number reads as 0, which the stereo and post-fade
    // cases below take as off.
    const int v = message.value().toInt();
    switch (message.parameter()) {
    case TypeParameter:
        // A repeat of the current type is skipped. A refused change leaves the strip as it was,
        // because the result is not used here.
        if (v != int(m_channelType))
            setChannelType(ChannelType(v));
        break;
    case StereoParameter: {
        // Only 0 and 1 are accepted. A value such as 2 yields the current flag, so the test below
        // finds no change.
        const bool stereo = v == 0 ? false : v == 1 ? true : m_stereo;
        if (stereo != m_stereo && m_channelType != ChannelType::Matrix) {
            // Must be stored first: switchStereo takes no argument and passes m_stereo on to the
            // modules.
            m_stereo = stereo;
            switchStereo();
        }
        break;
    }
    case OrderParameter:
        m_dynamicsBeforeEq = message.boolValue() ? 1 : 0;
        // Runs even when the order is unchanged, so a repeated message sets the links again.
        switchEqDynamicsOrder();
        break;
    case PostFadeInsertParameter:
        if (v == 0 || v == 1)
            setPostFadeInsertMode(PostInsertMode(v), AutomixerDevice(message.band()));
        break;
    default:
        break;
    }
}

bool EmsChannel::setChannelType(ChannelType type)
{
    // The constructor decides on the pan block and the bus number by whether the strip is an
    // input, and nothing here rebuilds them, so a strip cannot move into or out of that type.
    if (type == ChannelType::Input || m_channelType == ChannelType::Input)
        return false;
    // Stored before the modules are told, because onSetChannelType is given no type and has to
    // find it elsewhere.
    m_channelType = type;
    m_input->setChannelType(type);
    if (m_busSend)
        m_busSend->onSetChannelType();
    m_output->setChannelType(type);
    return true;
}

void EmsChannel::switchStereo()
{
    // A mono strip with a post-fade insert has its output tapped on engine channel c+1, which a
    // stereo strip needs for its right leg. The insert is therefore switched off before the
    // modules become stereo. The call is not refused, as Off is accepted in stereo too.
    if (m_stereo && postFadeInsertEnabled())
        setPostFadeInsertMode(PostInsertMode::Off, AutomixerDevice::None);
    m_input->setStereo(m_stereo);
    m_filters->setStereo(m_stereo);
    m_delay->setStereo(m_stereo);
    m_tube->setStereo(m_stereo);
    m_eq->setStereo(m_stereo);
    m_dynamics->setStereo(m_stereo);
    m_inserts[0]->setStereo(m_stereo);
    m_inserts[1]->setStereo(m_stereo);
    if (m_busSend)
        m_busSend->onSetStereo();
    if (m_pan)
        m_pan->setStereo(m_stereo);
    m_fader->setStereo(m_stereo);
    m_output->setStereo(m_stereo);
    // Comes last, once the fader has its new stereo flag.
    m_fader->initializeSoloNodes();
}

void EmsChannel::switchEqDynamicsOrder()
{
    InsertModule* pre = m_inserts[0];
    InsertModule* post = m_inserts[1];
    // The four links that depend on the order are first reset to empty routes, so no link of the
    // old order is left when the new ones are set. The post insert's target, the fader, is the
    // same in both orders and is not touched.
    pre->setTargetModuleRoute(ModuleRoute());
    m_eq->setSourceModuleRoute(ModuleRoute());
    m_dynamics->setSourceModuleRoute(ModuleRoute());
    post->setSourceModuleRoute(ModuleRoute());

    if (dynamicsBeforeEq()) {
        // Signal path: pre insert, dynamics, EQ, post insert.
        pre->setTargetModuleRoute(m_dynamics->inputRoute());
        m_dynamics->setSourceModuleRoute(pre->outputRoute());
        m_eq->setSourceModuleRoute(m_dynamics->outputRoute());
        post->setSourceModuleRoute(m_eq->outputRoute());
    } else {
        // Signal path: pre insert, EQ, dynamics, post insert.
        pre->setTargetModuleRoute(m_eq->inputRoute());
        m_eq->setSourceModuleRoute(pre->outputRoute());
        m_dynamics->setSourceModuleRoute(m_eq->outputRoute());
        post->setSourceModuleRoute(m_dynamics->outputRoute());
    }
}

void EmsChannel::preProcessingInsertOutputRouteChanged()
{
    // Only the block directly behind the pre insert takes its source from it. The second block
    // listens to the first, so its link stays valid.
    const ModuleRoute route = m_inserts[0]->outputRoute();
    if (dynamicsBeforeEq())
        m_dynamics->setSourceModuleRoute(route);
    else
        m_eq->setSourceModuleRoute(route);
}

void EmsChannel::setPostFadeInsertMode(PostInsertMode mode, AutomixerDevice device)
{
    // Switching on is refused for a stereo strip without any message back to the caller; switching
    // off passes in either case.
    if (mode != PostInsertMode::Off && m_stereo)
        return;
    m_postFadeInsertMode = mode;
    // Solo is disabled while the modules change over and enabled again only after the solo nodes
    // have been set up for the new mode.
    m_fader->disableSolo();
    if (m_busSend)
        m_busSend->onSetPostFadeInsert();
    const bool on = mode != PostInsertMode::Off;
    if (m_pan)
        m_pan->setPostFadeInsert(on);
    m_fader->setPostFadeInsert(on);
    m_output->setPostFadeInsert(on);
    // Only the second insert, the one behind the processing blocks, can work post-fade.
    m_inserts[1]->setPostFadeInsertMode(mode, device);
    m_fader->initializeSoloNodes();
    m_fader->enableSolo();
}

EngineMessage::EngineHeader EmsChannel::convertToRoute(const ConsoleMessage& message) const
{
    const quint16 c = m_engineChannel;
    const quint8 parameter = message.parameter();
    // Used by the default case only; the output and insert cases choose their channel from
    // RightSignal.
    const quint16 leg = isRightLeg(parameter) ? quint16(c + 1) : c;
    switch (message.module()) {
    case ConsoleMessage::OutputModule: {
        const quint8 tap = getEngineOutputPrePost();
        // With c = 10, a mono strip with its post-fade insert on and a post-fade tap is read from
        // channel 11 for the left signal as well. With any other tap it is read from 10.
        const bool afterInsert = tap == EmsModule::PostFadeTap && postFadeInsertEnabled();
        const quint16 channel = (parameter == ConsoleMessage::RightSignal || afterInsert) ? quint16(c + 1) : c;
        return EngineMessage::makeHeader(channel, message.band(), EngineMessage::Fader, tap);
    }
    case ConsoleMessage::InsertModule: {
        const quint16 channel = parameter == ConsoleMessage::RightSignal ? quint16(c + 1) : c;
        if (message.band() == InputInsertBand)
            return getInputSource(parameter == ConsoleMessage::RightSignal);
        return EngineMessage::makeHeader(channel, 0, getInsertSourceModule(message.band()), EmsModule::PostFadeTap);
    }
    default:
        return EngineMessage::makeHeader(leg, message.band(),
                                         EmsModule::consoleToEngineModule(ConsoleMessage::ChannelModule(message.module())),
                                         EmsModule::PostFadeTap);
    }
}

void EmsChannel::initialiseChannel()
{
    m_dynamics->initialise();
    // A matrix has a bus send module too, but its nodes are not initialised here.
    const bool sends = m_channelType == ChannelType::Input || m_channelType == ChannelType::AuxBus
                       || m_channelType == ChannelType::GroupBus;
    if (sends && m_busSend)
        m_busSend->initialiseBusNodes();
    if (m_channelType != ChannelType::Input)
        initialiseBusOutput();
    m_fader->initializeSoloNodes();
}

// Makes the bus result the source of the strip's own input. Meant for strips with a real bus
// number: on an input channel m_busNumber is NoBus, and adding 1 for the right leg would wrap to
// 0.
void EmsChannel::initialiseBusOutput()
{
    const bool matrix = m_channelType == ChannelType::Matrix;
    const EngineMessage::EngineModule result = matrix ? EngineMessage::MatResult : EngineMessage::BussResult;
    EngineMessage message(m_engineChannel, 0, EngineMessage::Input, EngineMessage::InputSource, true);
    message.setValue(EngineMessage::makeHeader(m_busNumber, 0, result, EmsModule::PostFadeTap));
    if (m_sender)
        m_sender->sendMessage(message);
    // A matrix has one leg only. For other buses the right leg is sent whether or not the strip is
    // stereo: engine channel 20 with bus 4 gives 20 from bus 4 and 21 from bus 5.
    if (matrix || !m_sender)
        return;
    message.setChannel(quint16(m_engineChannel + 1));
    message.setValue(EngineMessage::makeHeader(quint16(m_busNumber + 1), 0, result, EmsModule::PostFadeTap));
    m_sender->sendMessage(message);
}

EngineMessage::EngineHeader EmsChannel::getInputSource(bool right) const
{
    return m_input->getInputSource(right);
}

EngineMessage::EngineModule EmsChannel::getInsertSourceModule(quint8 insert) const
{
    // Guards the array against bands taken straight from a message; convertToRoute relies on this
    // for bands above the input insert.
    if (insert >= NumberOfInserts)
        return EngineMessage::System;
    return m_inserts[insert]->getSourceModule();
}

quint8 EmsChannel::getEngineOutputPrePost() const
{
    // m_output is created last in the constructor, so a call made before that gets the post-fade
    // tap.
    return m_output ? m_output->getEnginePrePost() : quint8(EmsModule::PostFadeTap);
}

} // namespace EMS
