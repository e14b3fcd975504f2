/*
 * Carries a slot's events to the host, from status values and update notices to the arrival and
 * removal of cards. A new card is announced by the cardChangedTo call for its kind, whose factory
 * lets the host supply a matching listener and obtain the card. Take care with the two
 * updatingRequired overloads: running version 3 and image version 4 arrive as (3, 4) in numbers
 * but as ("4", "3") in text.
 */
#pragma once

#include "exo/ExoCardInterfaces.h"
#include "exo/ExoCardType.h"
#include "exo/HostEngineType.h"
#include "exo/IExoCardUpdateListener.h"
#include "exo/ISingleExoCardFactory.h"
#include "exo/SlotPosition.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Quorvel::EXO {

// Everything a slot learns, reported to its host. Calls arrive on the pumping thread,
// must return promptly and must not start an update of the same slot.
class IExoSlotListener : public IExoCardUpdateListener
{
public:
    ~IExoSlotListener() override = default;

    virtual void cardStatusChanged(std::uint8_t temperature, std::uint32_t sampleRate, std::uint8_t version,
                                   const std::string& fpgaDate) = 0;
    virtual void cardIsInAmbrelMasterSlot(SlotPosition position) = 0;
    // Running version first, the image's second.
    virtual void updatingRequired(CardUpdateTarget target, std::uint8_t unit, std::uint32_t runningVersion,
                                  std::uint32_t availableVersion) = 0;
    // As text: the image's version first, the unit's second.
    virtual void updatingRequired(CardUpdateTarget target, std::uint8_t unit, std::string availableVersion,
                                  std::string runningVersion) = 0;
    virtual void cardRestartComplete() = 0;
    virtual void cardReady() = 0;
    // The string is a byte container: use its size, since the data may hold zero bytes.
    virtual void echoDataReceived(const std::string& data) = 0;
    // May hold 6, which is no enumerator, when the reply had no value, so a switch over the type
    // needs a path for it.
    virtual void cardIsUsingHostEngineType(HostEngineType type) = 0;
    virtual void cardRemovedFromSlot() = 0;
    // The factory comes as a plain reference without ownership, so create the card during the call
    // and do not store the reference.
    virtual void cardChangedTo(ExoCardType type, ISingleExoCardFactory<IGenericExoCard, IGenericExoCardListener>& factory) = 0;
    virtual void cardChangedToV2424(ISingleExoCardFactory<IExoV2424Card, IExoV2424CardListener>& factory) = 0;
    virtual void cardChangedToAes(ISingleExoCardFactory<IExoAesCard, IExoAesCardListener>& factory) = 0;
    virtual void cardChangedToAmm(ISingleExoCardFactory<IExoAmmCard, IExoAmmCardListener>& factory) = 0;
    virtual void cardChangedToAvb(ISingleExoCardFactory<IExoAvbCard, IExoAvbCardListener>& factory) = 0;
    virtual void cardChangedToDante6496(ISingleExoCardFactory<IExoDante6496Card, IExoDante6496CardListener>& factory) = 0;
    virtual void cardChangedToHydra(ISingleExoCardFactory<IExoHydraCard, IExoHydraCardListener>& factory) = 0;
    // Passes no ExoCardType, although creating a Madi card takes one, so the host is not told the
    // exact type here.
    virtual void cardChangedToMadi(ISingleExoCardFactory<IExoMadiCard, IExoMadiCardListener>& factory) = 0;
    virtual void cardChangedToMic(ISingleExoCardFactory<IExoMicCard, IExoMicCardListener>& factory) = 0;
    virtual void cardChangedToOptocore(ISingleExoCardFactory<IExoOptocoreCard, IExoOptocoreCardListener>& factory) = 0;
    virtual void cardChangedToRazid(ISingleExoCardFactory<IExoRazidCard, IExoRazidCardListener>& factory) = 0;
    // Copy the pointer to keep the server alive beyond the call; the reference alone does not.
    virtual void chatServerCreated(const std::shared_ptr<IChatServer>& server) = 0;
};

} // namespace Quorvel::EXO
