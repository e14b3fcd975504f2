/*
 * Builds the Tiva and FPGA updaters for a slot, handing each the same shared settings object along
 * with the slot's own connection, logger and listener.
 */
#include "exo/updaters/ExoCardUpdaterFactory.h"

#include "exo/updaters/ExoCardFpgaUpdater.h"
#include "exo/updaters/ExoCardTivaUpdater.h"

#include <utility>

namespace Quorvel::EXO {

ExoCardUpdaterFactory::ExoCardUpdaterFactory(std::shared_ptr<IExoSettings> settings)
    : m_settings(std::move(settings))
{
}

std::shared_ptr<IExoCardTivaUpdater> ExoCardUpdaterFactory::createTivaUpdater(
    std::shared_ptr<IExoConnection> connection, std::shared_ptr<ExoSlotLogger> slotLogger,
    IExoCardUpdaterListener* listener, ExoCardType type, bool updateRequested)
{
    // `m_settings` is copied because later updaters need it too, while the connection and logger
    // are moved on. `updateRequested` picks the starting state: update after a short delay, or
    // watch the line.
    return std::make_shared<ExoCardTivaUpdater>(m_settings, std::move(connection), std::move(slotLogger), listener,
                                                type, updateRequested);
}

std::shared_ptr<IExoCardFpgaUpdater> ExoCardUpdaterFactory::createFpgaUpdater(
    std::shared_ptr<IExoConnection> connection, std::shared_ptr<ExoSlotLogger> slotLogger,
    IExoCardUpdaterListener* listener, ExoCardType type)
{
    return std::make_shared<ExoCardFpgaUpdater>(m_settings, std::move(connection), std::move(slotLogger), listener,
                                                type);
}

} // namespace Quorvel::EXO
