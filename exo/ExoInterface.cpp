/*
 * Builds slots and drives them. Each createExoSlot call makes a logger, a card factory and a queue
 * around the given connection, hands them to a new slot and keeps a share of it. processExoEvents
 * then steps the kept slots one after another.
 */
#include "exo/ExoInterface.h"

#include "exo/DefaultExoLogger.h"
#include "exo/DefaultExoMessageQueue.h"
#include "exo/ExoSlot.h"
#include "exo/ExoSlotLogger.h"
#include "exo/IExoConnection.h"
#include "exo/cards/ExoCardFactory.h"
#include "exo/updaters/ExoCardUpdaterFactory.h"

#include <utility>

namespace Quorvel::EXO {

ExoInterface::ExoInterface(std::shared_ptr<IExoSettings> settings)
    : ExoInterface(std::move(settings), std::make_shared<DefaultExoLogger>())
{
}

ExoInterface::ExoInterface(std::shared_ptr<IExoSettings> settings, std::shared_ptr<IExoLogger> logger)
    : m_settings(std::move(settings))
    , m_logger(std::move(logger))
    , m_updaterFactory(std::make_shared<ExoCardUpdaterFactory>(m_settings))
{
}

ExoInterface::~ExoInterface()
{
    // Popped one by one because a vector's own destruction does not promise this order. A slot the
    // host still holds lives on.
    while (!m_slots.empty())
        m_slots.pop_back();
}

int ExoInterface::version() const
{
    return InterfaceVersion;
}

std::shared_ptr<IExoSlot> ExoInterface::createExoSlot(const std::shared_ptr<IExoConnection>& connection,
                                                      const std::shared_ptr<IExoSlotListener>& listener)
{
    // The connection is dereferenced here, so it must not be null.
    return createExoSlot(connection, listener, connection->slot());
}

std::shared_ptr<IExoSlot> ExoInterface::createExoSlot(const std::shared_ptr<IExoConnection>& connection,
                                                      const std::shared_ptr<IExoSlotListener>& listener,
                                                      std::uint8_t slot)
{
    auto slotLogger = std::make_shared<ExoSlotLogger>(slot, m_logger);
    auto cardFactory = std::make_shared<ExoCardFactory>(m_settings, listener, slotLogger, connection);
    auto queue = std::make_shared<DefaultExoMessageQueue>(connection, slotLogger);
    auto exoSlot = std::make_shared<ExoSlot>(m_settings, slotLogger, connection, listener, std::move(queue),
                                             std::move(cardFactory), m_updaterFactory);
    // This share keeps the slot pumped even after the host drops its pointer.
    m_slots.push_back(exoSlot);
    return exoSlot;
}

void ExoInterface::processExoEvents()
{
    // A listener must not create a slot from inside this loop: push_back may reallocate the vector
    // being walked.
    for (const auto& slot : m_slots)
        slot->processEvents();
}

} // namespace Quorvel::EXO
