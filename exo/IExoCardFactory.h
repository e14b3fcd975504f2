/*
 * Declares one creation method per kind of card, all named create and told apart by their
 * parameters. The caller's listener type picks the overload, and with it the card interface that
 * comes back. Each pair of card and listener types here matches a factory type that
 * IExoSlotListener hands to the host, so a new kind of card needs an entry in both places. The
 * queue passed in is the slot's own, which lets the card send through the same line as the slot.
 */
#pragma once

#include "exo/ExoCardInterfaces.h"
#include "exo/ExoCardType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Quorvel::EXO {

// Only named inside shared_ptr references, so the full definition is not needed here.
class IExoMessageQueue;

// Builds the card objects of one slot; an empty pointer when it cannot.
class IExoCardFactory
{
public:
    virtual ~IExoCardFactory() = default;

    // Takes the card type because IGenericExoCard stands for more than one kind; most other
    // overloads imply the kind by their listener. The version text comes by value so that an
    // implementation can move it into the card.
    virtual std::shared_ptr<IGenericExoCard> create(ExoCardType type, std::uint8_t version, std::string fpgaVersion,
                                                    const std::shared_ptr<IGenericExoCardListener>& listener,
                                                    const std::shared_ptr<IExoMessageQueue>& queue) const = 0;
    // The listener must have a definite type: a bare nullptr converts equally well to the listener
    // pointer of every four-argument overload and makes the call ambiguous. The same happens with
    // a pointer to a class that implements several of these listener interfaces, so convert it
    // first.
    virtual std::shared_ptr<IExoV2424Card> create(std::uint8_t version, std::string fpgaVersion,
                                                  const std::shared_ptr<IExoV2424CardListener>& listener,
                                                  const std::shared_ptr<IExoMessageQueue>& queue) const = 0;
    virtual std::shared_ptr<IExoAesCard> create(std::uint8_t version, std::string fpgaVersion,
                                                const std::shared_ptr<IExoAesCardListener>& listener,
                                                const std::shared_ptr<IExoMessageQueue>& queue) const = 0;
    virtual std::shared_ptr<IExoAmmCard> create(std::uint8_t version, std::string fpgaVersion,
                                                const std::shared_ptr<IExoAmmCardListener>& listener,
                                                const std::shared_ptr<IExoMessageQueue>& queue) const = 0;
    virtual std::shared_ptr<IExoAvbCard> create(std::uint8_t version, std::string fpgaVersion,
                                                const std::shared_ptr<IExoAvbCardListener>& listener,
                                                const std::shared_ptr<IExoMessageQueue>& queue) const = 0;
    virtual std::shared_ptr<IExoDante6496Card> create(std::uint8_t version, std::string fpgaVersion,
                                                      const std::shared_ptr<IExoDante6496CardListener>& listener,
                                                      const std::shared_ptr<IExoMessageQueue>& queue) const = 0;
    virtual std::shared_ptr<IExoHydraCard> create(std::uint8_t version, std::string fpgaVersion,
                                                  const std::shared_ptr<IExoHydraCardListener>& listener,
                                                  const std::shared_ptr<IExoMessageQueue>& queue) const = 0;
    // Has the same parameter list as the generic overload except for the listener, so the listener
    // type alone decides between IExoMadiCard and IGenericExoCard.
    virtual std::shared_ptr<IExoMadiCard> create(ExoCardType type, std::uint8_t version, std::string fpgaVersion,
                                                 const std::shared_ptr<IExoMadiCardListener>& listener,
                                                 const std::shared_ptr<IExoMessageQueue>& queue) const = 0;
    virtual std::shared_ptr<IExoMicCard> create(std::uint8_t version, std::string fpgaVersion,
                                                const std::shared_ptr<IExoMicCardListener>& listener,
                                                const std::shared_ptr<IExoMessageQueue>& queue) const = 0;
    virtual std::shared_ptr<IExoOptocoreCard> create(std::uint8_t version, std::string fpgaVersion,
                                                     const std::shared_ptr<IExoOptocoreCardListener>& listener,
                                                     const std::shared_ptr<IExoMessageQueue>& queue) const = 0;
    virtual std::shared_ptr<IExoRazidCard> create(std::uint8_t version, std::string fpgaVersion,
                                                  const std::shared_ptr<IExoRazidCardListener>& listener,
                                                  const std::shared_ptr<IExoMessageQueue>& queue) const = 0;
};

} // namespace Quorvel::EXO
