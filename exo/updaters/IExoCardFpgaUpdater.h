#pragma once

namespace Quorvel::EXO {

class ExoMessage;

// The card FPGA's updater.
class IExoCardFpgaUpdater
{
public:
    virtual ~IExoCardFpgaUpdater() = default;
    // Called while the card is silent: gives up once the card has not answered for long.
    virtual void checkStatus() = 0;
    // False when there is no usable image; nothing is sent then.
    virtual bool start() = 0;
    virtual void process(const ExoMessage& message) = 0;
};

} // namespace Quorvel::EXO
