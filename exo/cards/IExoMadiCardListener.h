/*
 * Callback interface through which a MADI card tells its host about state, on top of the general
 * reports of IExoCardListener. Each report uses the narrowest key it needs: a port for formats and
 * devices, a rack id and slot for rack cards, a bare socket number for socket settings. SRC state
 * and port mode carry no key, as they concern the card as a whole. The methods from here on are
 * pure virtual, so a concrete listener has to implement them all.
 */
#pragma once

#include "exo/cards/AesOutputSampleRate.h"
#include "exo/cards/IExoCardListener.h"
#include "exo/cards/MadiDevice.h"
#include "exo/cards/MadiPort.h"
#include "exo/cards/MadiPortMode.h"
#include "exo/cards/MadiRack.h"
#include "exo/cards/MadiRackCard.h"
#include "exo/cards/MadiRackInfo.h"
#include "exo/cards/MadiTransmitMode.h"
#include "exo/cards/SrcDirection.h"
#include "exo/cards/SrcMode.h"

#include <cstdint>

namespace Quorvel::EXO {

// What a MADI card reports about its ports, the connected rack and the rack's sockets.
class IExoMadiCardListener : public IExoCardListener
{
public:
    ~IExoMadiCardListener() override = default;
    // The transmit sample rate is not an argument. SMUX is passed beside the mode because Pilotra,
    // with 57 signals, can run with it on or off.
    virtual void cardMadiTransmitFormatChanged(MadiPort port, MadiTransmitMode mode, std::uint8_t signalCount,
                                               bool smuxEnabled, bool passThroughEnabled) = 0;
    virtual void cardMadiReceiveFormatChanged(MadiPort port, std::uint8_t signalCount, bool highSpeed) = 0;
    virtual void cardSrcModeChanged(SrcMode mode) = 0;
    virtual void cardSrcErrorChanged(bool error) = 0;
    virtual void cardSrcDirectionChanged(SrcDirection direction) = 0;
    virtual void portDeviceTypeChanged(MadiPort port, MadiDevice device) = 0;
    virtual void cardPortModeChanged(MadiPortMode mode) = 0;
    // The reference hands over no ownership, so a listener that needs the info later keeps its own
    // copy.
    virtual void connectedRackInfoChanged(MadiPort port, const MadiRackInfo& info) = 0;
    virtual void connectedRackTypeChanged(MadiPort port, std::uint8_t rackId, MadiRack rack) = 0;
    // There is no port here, so the rack id alone tells which rack the slot belongs to.
    virtual void connectedRackCardTypeChanged(std::uint8_t rackId, std::uint8_t slot, MadiRackCard card) = 0;
    virtual void socketGainChanged(std::uint8_t socket, float gain) = 0;
    virtual void socketPhantomPowerChanged(std::uint8_t socket, bool on) = 0;
    virtual void socketInputPadChanged(std::uint8_t socket, bool on) = 0;
    virtual void inputSocketSrcBypassChanged(std::uint8_t socket, bool on) = 0;
    virtual void outputSocketSampleRateChanged(std::uint8_t socket, AesOutputSampleRate rate) = 0;
    virtual void outputSocketPadChanged(std::uint8_t socket, bool on) = 0;
};

} // namespace Quorvel::EXO
