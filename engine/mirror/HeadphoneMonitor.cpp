/*
 * Sends two kinds of engine message: source routes, which connect a point to an input, and node
 * modes, which open or close a matrix crossing. Initialisation routes the headphone ports, then
 * each solo bus, and sets the solo's own output pair. It leaves the nodes from solo to headphones
 * alone; these are sent when enableSoloToHeadphones is called. No routing state is kept here.
 */
#include "engine/mirror/HeadphoneMonitor.h"

#include "engine/mirror/SoloChannel.h"
#include "engine/protocol/IEngineMessageSender.h"

namespace EMS {

HeadphoneMonitor::HeadphoneMonitor(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender)
    : EmsModule(std::move(sender), true, HeadphoneChannel, nullptr)
{
}

void HeadphoneMonitor::initialise(const std::vector<SoloChannel*>& soloChannels)
{
    connectHeadphoneOutputs();
    for (SoloChannel* solo : soloChannels)
        connectSoloInputs(solo);
}

void HeadphoneMonitor::sendRoute(quint16 channel, quint16 band, EngineMessage::EngineModule module,
                                 EngineMessage::EngineHeader source)
{
    EngineMessage message(channel, band, module, EngineMessage::InputSource, true);
    message.setValue(source);
    sendMessage(message);
}

void HeadphoneMonitor::connectHeadphoneOutputs()
{
    for (quint16 leg = 0; leg < 2; ++leg) {
        // With engine channel 30, port 20 takes matrix result 30 and port 21 takes result 31.
        sendRoute(quint16(FirstHeadphonePort + leg), HeadphonePortBand, EngineMessage::IOmodule,
                  EngineMessage::makeHeader(quint16(engineChannelNumber() + leg), 0, EngineMessage::MatResult,
                                            PostFadeTap));
    }
}

void HeadphoneMonitor::connectSoloInputs(SoloChannel* soloChannel)
{
    if (!soloChannel)
        return;
    // For solo 1 with left engine channel 40, matrix inputs 30 and 31 take the Dynamics taps of
    // channels 40 and 41. Both legs are routed even in mono, so a later switch to stereo needs
    // node changes only.
    const quint16 n = soloChannel->soloNumber();
    const quint16 left = soloChannel->leftEngineChannelNumber();
    for (quint16 leg = 0; leg < 2; ++leg) {
        sendRoute(quint16(FirstSoloMatrixInput + 2 * n + leg), 0, EngineMessage::Matrix,
                  EngineMessage::makeHeader(quint16(left + leg), 0, EngineMessage::Dynamics, PostFadeTap));
    }
    switchSoloMode(n, soloChannel->isStereo());
}

void HeadphoneMonitor::sendNodeMode(quint16 input, quint16 output, int mode)
{
    EngineMessage message(input, output, EngineMessage::Matrix, EngineMessage::NodeMode, true);
    message.setValue(mode);
    sendMessage(message);
}

void HeadphoneMonitor::switchSoloMode(quint16 soloNumber, bool isStereo)
{
    const quint16 left = quint16(FirstSoloMatrixInput + 2 * soloNumber);
    const quint16 outLeft = quint16(FirstSoloMatrixOutput + 2 * soloNumber);
    // In mono the left leg alone feeds both outputs of the pair.
    sendNodeMode(left, outLeft, NodeOn);
    // All four crossings are written on each call, so nothing of the previous mode stays open.
    sendNodeMode(left, quint16(outLeft + 1), isStereo ? NodeOff : NodeOn);
    sendNodeMode(quint16(left + 1), outLeft, NodeOff);
    sendNodeMode(quint16(left + 1), quint16(outLeft + 1), isStereo ? NodeOn : NodeOff);
}

void HeadphoneMonitor::enableSoloToHeadphones(quint16 soloNumber, bool enabled)
{
    const quint16 left = quint16(FirstSoloMatrixInput + 2 * soloNumber);
    const quint16 phones = engineChannelNumber();
    sendNodeMode(left, phones, enabled ? NodeOn : NodeOff);
    // The cross nodes are closed whether enabling or disabling, so each leg reaches its own side
    // only.
    sendNodeMode(left, quint16(phones + 1), NodeOff);
    sendNodeMode(quint16(left + 1), phones, NodeOff);
    sendNodeMode(quint16(left + 1), quint16(phones + 1), enabled ? NodeOn : NodeOff);
}

} // namespace EMS
