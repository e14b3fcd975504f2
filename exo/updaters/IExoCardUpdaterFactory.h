/*
 * Declares how a slot obtains its two updaters without depending on their concrete classes. The
 * types passed through are only forward declared, so including this header does not pull in their
 * definitions.
 */
#pragma once

#include "exo/ExoCardType.h"

#include <memory>

namespace Quorvel::EXO {

class ExoSlotLogger;
class IExoCardFpgaUpdater;
class IExoCardTivaUpdater;
class IExoCardUpdaterListener;
class IExoConnection;

// Makes the updaters of a slot. The card type only selects the image; creating an
// updater sends nothing.
class IExoCardUpdaterFactory
{
public:
    virtual ~IExoCardUpdaterFactory() = default;
    // The listener is a plain pointer that carries no ownership, so it must outlive the updater.
    // `updateRequested` chooses between starting an update and only watching the line.
    virtual std::shared_ptr<IExoCardTivaUpdater> createTivaUpdater(std::shared_ptr<IExoConnection> connection,
                                                                   std::shared_ptr<ExoSlotLogger> slotLogger,
                                                                   IExoCardUpdaterListener* listener,
                                                                   ExoCardType type, bool updateRequested) = 0;
    // Takes no request flag, because an FPGA update begins with the updater's own `start`.
    virtual std::shared_ptr<IExoCardFpgaUpdater> createFpgaUpdater(std::shared_ptr<IExoConnection> connection,
                                                                   std::shared_ptr<ExoSlotLogger> slotLogger,
                                                                   IExoCardUpdaterListener* listener,
                                                                   ExoCardType type) = 0;
};

} // namespace Quorvel::EXO
