#pragma once

#include <QtGlobal>

#include <memory>

namespace Kestrune {
class IAudioSocketController;
namespace Core {

class ExoCard;
class ExoCardController;
class IExoPort;

// Builds the port of an expansion slot, with its fixed pool of sockets.
class IExoPortFactory
{
public:
    virtual ~IExoPortFactory() = default;
    // `slotNumber` is 1 or 2. The socket controller is what the sockets use for their
    // preamp values.
    virtual std::shared_ptr<IExoPort> create(quint8 slotNumber,
                                             const std::shared_ptr<ExoCard>& card,
                                             const std::shared_ptr<ExoCardController>& cardController,
                                             const std::shared_ptr<Kestrune::IAudioSocketController>& socketController) const = 0;
};

} // namespace Core
} // namespace Kestrune
