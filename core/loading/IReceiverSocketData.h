#pragma once

namespace KestruneCore {

// The stored route of one receiver socket: the sender socket that feeds it (0: none).
class IReceiverSocketData
{
public:
    virtual ~IReceiverSocketData() = default;

    virtual unsigned long long socketId() const = 0;
    virtual unsigned long long routedSocketId() const = 0;
    virtual void setRoutedSocketId(unsigned long long socketId) = 0;
};

} // namespace KestruneCore
