/*
 * Creates the card objects for a slot, with the listener type choosing the `create` overload and
 * so the card class. An explicit card type is taken only for generic and MADI cards. Each overload
 * reads the slot number and passes the factory's services, together with the caller's listener and
 * queue, to the card's constructor. The factory keeps no pointer to the cards it makes, so their
 * lifetime rests with whoever holds the result. The constructors differ in argument order and in
 * the extra services they take, so a call cannot simply be copied from one overload to another.
 */
#include "exo/cards/ExoCardFactory.h"

#include "exo/IExoConnection.h"
#include "exo/cards/ExoAesCard.h"
#include "exo/cards/ExoAmmCard.h"
#include "exo/cards/ExoAvbCard.h"
#include "exo/cards/ExoDante6496Card.h"
#include "exo/cards/ExoHydraCard.h"
#include "exo/cards/ExoMadiCard.h"
#include "exo/cards/ExoMicCard.h"
#include "exo/cards/ExoOptocoreCard.h"
#include "exo/cards/ExoRazidCard.h"
#include "exo/cards/ExoV2424Card.h"
#include "exo/cards/GenericExoCard.h"
#include "exo/cards/PilotraMessageParser.h"

#include <utility>

namespace Quorvel::EXO {

// The parser is built from the member `m_slotLogger`, because the parameter of similar name has
// been moved from by then and is empty. This relies on the header declaring `m_slotLogger` before
// `m_parser`, since members are initialised in declaration order.
ExoCardFactory::ExoCardFactory(std::shared_ptr<IExoSettings> settings, std::shared_ptr<IExoSlotListener> slotListener,
                               std::shared_ptr<ExoSlotLogger> slotLogger, std::shared_ptr<IExoConnection> connection)
    : m_settings(std::move(settings))
    , m_slotListener(std::move(slotListener))
    , m_slotLogger(std::move(slotLogger))
    , m_connection(std::move(connection))
    , m_parser(std::make_shared<PilotraMessageParser>(m_slotLogger))
{
}

// Gives 0 without a connection, so a result of 0 does not show that a connection exists.
std::uint8_t ExoCardFactory::slot() const
{
    return m_connection ? m_connection->slot() : 0;
}

// The type is passed on unchecked, so a code that has its own card class also yields a generic
// card here.
std::shared_ptr<IGenericExoCard> ExoCardFactory::create(ExoCardType type, std::uint8_t version, std::string fpgaVersion,
                                                        const std::shared_ptr<IGenericExoCardListener>& listener,
                                                        const std::shared_ptr<IExoMessageQueue>& queue) const
{
    const std::uint8_t number = slot();
    return std::make_shared<GenericExoCard>(type, version, std::move(fpgaVersion), m_settings, listener, queue,
                                            m_slotLogger, number);
}

// This card also receives the slot listener, and its constructor takes the queue ahead of the
// settings.
std::shared_ptr<IExoV2424Card> ExoCardFactory::create(std::uint8_t version, std::string fpgaVersion,
                                                      const std::shared_ptr<IExoV2424CardListener>& listener,
                                                      const std::shared_ptr<IExoMessageQueue>& queue) const
{
    const std::uint8_t number = slot();
    return std::make_shared<ExoV2424Card>(version, std::move(fpgaVersion), listener, queue, m_settings, m_slotListener,
                                          m_slotLogger, number);
}

// Several overloads differ only in the listener type. A bare nullptr as listener would match more
// than one and fail to compile, so a caller without a listener has to pass an empty pointer of the
// right type.
std::shared_ptr<IExoAesCard> ExoCardFactory::create(std::uint8_t version, std::string fpgaVersion,
                                                    const std::shared_ptr<IExoAesCardListener>& listener,
                                                    const std::shared_ptr<IExoMessageQueue>& queue) const
{
    // The card stores this number when it is built and has no setter for it, so a later change at
    // the connection does not reach it.
    const std::uint8_t number = slot();
    return std::make_shared<ExoAesCard>(version, std::move(fpgaVersion), listener, m_settings, queue, m_slotLogger,
                                        number);
}

// The listener goes before the settings here; the card's constructor puts them in the order that
// `ExoCardBase` expects.
std::shared_ptr<IExoAmmCard> ExoCardFactory::create(std::uint8_t version, std::string fpgaVersion,
                                                    const std::shared_ptr<IExoAmmCardListener>& listener,
                                                    const std::shared_ptr<IExoMessageQueue>& queue) const
{
    const std::uint8_t number = slot();
    return std::make_shared<ExoAmmCard>(version, std::move(fpgaVersion), listener, m_settings, queue, m_slotLogger,
                                        number);
}

// The card's constructor adds the auto-SRC handler itself, so nothing about it is passed from
// here.
std::shared_ptr<IExoAvbCard> ExoCardFactory::create(std::uint8_t version, std::string fpgaVersion,
                                                    const std::shared_ptr<IExoAvbCardListener>& listener,
                                                    const std::shared_ptr<IExoMessageQueue>& queue) const
{
    const std::uint8_t number = slot();
    return std::make_shared<ExoAvbCard>(version, std::move(fpgaVersion), listener, m_settings, queue, m_slotLogger,
                                        number);
}

// The result is returned as an interface pointer, which keeps the concrete class out of the
// factory's header.
std::shared_ptr<IExoDante6496Card> ExoCardFactory::create(std::uint8_t version, std::string fpgaVersion,
                                                          const std::shared_ptr<IExoDante6496CardListener>& listener,
                                                          const std::shared_ptr<IExoMessageQueue>& queue) const
{
    const std::uint8_t number = slot();
    return std::make_shared<ExoDante6496Card>(version, std::move(fpgaVersion), listener, m_settings, queue,
                                              m_slotLogger, number);
}

// Takes the same services in the same order as the AES card, with neither the slot listener nor
// the parser.
std::shared_ptr<IExoHydraCard> ExoCardFactory::create(std::uint8_t version, std::string fpgaVersion,
                                                      const std::shared_ptr<IExoHydraCardListener>& listener,
                                                      const std::shared_ptr<IExoMessageQueue>& queue) const
{
    const std::uint8_t number = slot();
    return std::make_shared<ExoHydraCard>(version, std::move(fpgaVersion), listener, m_settings, queue, m_slotLogger,
                                          number);
}

std::shared_ptr<IExoMadiCard> ExoCardFactory::create(ExoCardType type, std::uint8_t version, std::string fpgaVersion,
                                                     const std::shared_ptr<IExoMadiCardListener>& listener,
                                                     const std::shared_ptr<IExoMessageQueue>& queue) const
{
    // Tested before anything is built. This is the one overload that can return null, so its
    // callers have to check the result.
    if (type != ExoCardType::Madi && type != ExoCardType::MadiCat5)
        return nullptr;
    const std::uint8_t number = slot();
    // The type goes along because one class serves both MADI kinds. Settings come before the
    // listener here, and the shared parser goes just before the slot number.
    return std::make_shared<ExoMadiCard>(type, version, std::move(fpgaVersion), m_settings, listener, queue,
                                         m_slotLogger, m_parser, number);
}

// The version text is taken by value and moved onward, so a caller that passes a temporary does
// not pay for a copy.
std::shared_ptr<IExoMicCard> ExoCardFactory::create(std::uint8_t version, std::string fpgaVersion,
                                                    const std::shared_ptr<IExoMicCardListener>& listener,
                                                    const std::shared_ptr<IExoMessageQueue>& queue) const
{
    const std::uint8_t number = slot();
    return std::make_shared<ExoMicCard>(version, std::move(fpgaVersion), listener, m_settings, queue, m_slotLogger,
                                        number);
}

std::shared_ptr<IExoOptocoreCard> ExoCardFactory::create(std::uint8_t version, std::string fpgaVersion,
                                                         const std::shared_ptr<IExoOptocoreCardListener>& listener,
                                                         const std::shared_ptr<IExoMessageQueue>& queue) const
{
    const std::uint8_t number = slot();
    // Takes both extra services: the slot listener right after the card's own listener, and the
    // shared parser just before the slot number.
    return std::make_shared<ExoOptocoreCard>(version, std::move(fpgaVersion), listener, m_slotListener, m_settings,
                                             queue, m_slotLogger, m_parser, number);
}

// Needs no extra service; the listener type alone separates this call from the other overloads
// with the same parameters.
std::shared_ptr<IExoRazidCard> ExoCardFactory::create(std::uint8_t version, std::string fpgaVersion,
                                                      const std::shared_ptr<IExoRazidCardListener>& listener,
                                                      const std::shared_ptr<IExoMessageQueue>& queue) const
{
    const std::uint8_t number = slot();
    return std::make_shared<ExoRazidCard>(version, std::move(fpgaVersion), listener, m_settings, queue, m_slotLogger,
                                          number);
}

} // namespace Quorvel::EXO
