/*
 * Declares a factory that holds one slot's shared services and combines them with the listener and
 * queue supplied for each card. The services are set in the constructor and the `create` overloads
 * are const, so making one card does not change what the next one receives.
 */
#pragma once

#include "exo/IExoCardFactory.h"

#include <memory>

namespace Quorvel::EXO {

// Forward declarations are enough for the shared pointers below. The source file includes the full
// connection and parser types, because it calls the one and constructs the other.
class ExoSlotLogger;
class IExoConnection;
class IExoSettings;
class IExoSlotListener;
class PilotraMessageParser;

// Builds the card objects of one slot with the slot's services. One Pilotra parser serves
// every MADI and Optocore card the factory makes.
class ExoCardFactory : public IExoCardFactory
{
public:
    // Shares ownership of the four services. The connection may be null, and cards are then made
    // with slot number 0.
    ExoCardFactory(std::shared_ptr<IExoSettings> settings, std::shared_ptr<IExoSlotListener> slotListener,
                   std::shared_ptr<ExoSlotLogger> slotLogger, std::shared_ptr<IExoConnection> connection);

    // The only overload besides MADI that takes a card type, and it accepts any code.
    std::shared_ptr<IGenericExoCard> create(ExoCardType type, std::uint8_t version, std::string fpgaVersion,
                                            const std::shared_ptr<IGenericExoCardListener>& listener,
                                            const std::shared_ptr<IExoMessageQueue>& queue) const override;
    // Besides the common services, this card is given the slot listener.
    std::shared_ptr<IExoV2424Card> create(std::uint8_t version, std::string fpgaVersion,
                                          const std::shared_ptr<IExoV2424CardListener>& listener,
                                          const std::shared_ptr<IExoMessageQueue>& queue) const override;
    std::shared_ptr<IExoAesCard> create(std::uint8_t version, std::string fpgaVersion,
                                        const std::shared_ptr<IExoAesCardListener>& listener,
                                        const std::shared_ptr<IExoMessageQueue>& queue) const override;
    std::shared_ptr<IExoAmmCard> create(std::uint8_t version, std::string fpgaVersion,
                                        const std::shared_ptr<IExoAmmCardListener>& listener,
                                        const std::shared_ptr<IExoMessageQueue>& queue) const override;
    std::shared_ptr<IExoAvbCard> create(std::uint8_t version, std::string fpgaVersion,
                                        const std::shared_ptr<IExoAvbCardListener>& listener,
                                        const std::shared_ptr<IExoMessageQueue>& queue) const override;
    std::shared_ptr<IExoDante6496Card> create(std::uint8_t version, std::string fpgaVersion,
                                              const std::shared_ptr<IExoDante6496CardListener>& listener,
                                              const std::shared_ptr<IExoMessageQueue>& queue) const override;
    std::shared_ptr<IExoHydraCard> create(std::uint8_t version, std::string fpgaVersion,
                                          const std::shared_ptr<IExoHydraCardListener>& listener,
                                          const std::shared_ptr<IExoMessageQueue>& queue) const override;
    // Codes 20 and 24 only; any other code makes nothing.
    std::shared_ptr<IExoMadiCard> create(ExoCardType type, std::uint8_t version, std::string fpgaVersion,
                                         const std::shared_ptr<IExoMadiCardListener>& listener,
                                         const std::shared_ptr<IExoMessageQueue>& queue) const override;
    std::shared_ptr<IExoMicCard> create(std::uint8_t version, std::string fpgaVersion,
                                        const std::shared_ptr<IExoMicCardListener>& listener,
                                        const std::shared_ptr<IExoMessageQueue>& queue) const override;
    // Receives the slot listener as the V2424 card does, and the parser as the MADI card does.
    std::shared_ptr<IExoOptocoreCard> create(std::uint8_t version, std::string fpgaVersion,
                                             const std::shared_ptr<IExoOptocoreCardListener>& listener,
                                             const std::shared_ptr<IExoMessageQueue>& queue) const override;
    std::shared_ptr<IExoRazidCard> create(std::uint8_t version, std::string fpgaVersion,
                                          const std::shared_ptr<IExoRazidCardListener>& listener,
                                          const std::shared_ptr<IExoMessageQueue>& queue) const override;

private:
    // Looked up again for each card instead of being stored, so a number that has changed at the
    // connection reaches the cards made afterwards.
    std::uint8_t slot() const;

    std::shared_ptr<IExoSettings> m_settings;
    // Passed only to the V2424 and Optocore cards.
    std::shared_ptr<IExoSlotListener> m_slotListener;
    // Has to stay declared before `m_parser`, which the constructor builds from this member; in
    // the reverse order the parser would be given a logger pointer that is not yet initialised.
    std::shared_ptr<ExoSlotLogger> m_slotLogger;
    // Used only to read the slot number; it is not handed to the cards.
    std::shared_ptr<IExoConnection> m_connection;
    // Made once in the constructor. Shared ownership lets a card go on using it after the factory
    // is gone.
    std::shared_ptr<PilotraMessageParser> m_parser;
};

} // namespace Quorvel::EXO
