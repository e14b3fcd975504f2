#pragma once

namespace KestruneCore {
class IReceiverSocket;
class ISenderSocket;
} // namespace KestruneCore

namespace Kestrune::Core {

// Told of every route change of every receiver, in the order clear-then-route, so that
// whoever carries routes (the engine) can follow. A null sender means there is nothing
// to clear, or nothing to route.
class ISocketRouteController
{
public:
    virtual ~ISocketRouteController() = default;

    virtual void clearRouting(KestruneCore::IReceiverSocket* receiver, KestruneCore::ISenderSocket* sender) = 0;
    virtual void routeSocket(KestruneCore::IReceiverSocket* receiver, KestruneCore::ISenderSocket* sender) = 0;
};

} // namespace Kestrune::Core
