#pragma once

#include "exo/updaters/IExoCardUpdaterFactory.h"

#include <memory>

namespace Quorvel::EXO {

class IExoSettings;

// The updater factory the entry object shares with all its slots. It makes the same
// updater classes for every card type; the settings give each updater its image.
class ExoCardUpdaterFactory : public IExoCardUpdaterFactory
{
public:
    explicit ExoCardUpdaterFactory(std::shared_ptr<IExoSettings> settings);

    std::shared_ptr<IExoCardTivaUpdater> createTivaUpdater(std::shared_ptr<IExoConnection> connection,
                                                           std::shared_ptr<ExoSlotLogger> slotLogger,
                                                           IExoCardUpdaterListener* listener, ExoCardType type,
                                                           bool updateRequested) override;
    std::shared_ptr<IExoCardFpgaUpdater> createFpgaUpdater(std::shared_ptr<IExoConnection> connection,
                                                           std::shared_ptr<ExoSlotLogger> slotLogger,
                                                           IExoCardUpdaterListener* listener,
                                                           ExoCardType type) override;

private:
    std::shared_ptr<IExoSettings> m_settings;
};

} // namespace Quorvel::EXO
