#pragma once

#include <memory>
#include <vector>

namespace KestruneCore {

class HeadphoneControllerSignals;
class IReceiverSocket;

// The console's headphone level: one trim over every output socket of the local
// headphone card.
class IHeadphoneController
{
public:
    virtual ~IHeadphoneController() = default;

    // Null sockets and sockets already held are skipped; sockets are never removed.
    virtual void registerSockets(const std::vector<std::shared_ptr<IReceiverSocket>>& sockets) = 0;
    virtual void setHeadphoneTrim(float trim) = 0;
    virtual float headphoneTrim() const = 0;
    virtual HeadphoneControllerSignals* headphoneControllerSignals() = 0;
};

} // namespace KestruneCore
