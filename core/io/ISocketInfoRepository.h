#pragma once

#include <memory>

namespace Kestrune::Core {

class ISocketInfo;
struct SocketInfoParameters;

// The stored socket information of the session, one record per socket. The repository owns
// the records; everyone else holds them weakly.
class ISocketInfoRepository
{
public:
    virtual ~ISocketInfoRepository() = default;

    // Bracket a series of look-ups.
    virtual void startSocketInfoBatchLoad() = 0;
    virtual void endSocketInfoBatchLoad() = 0;
    // The first record of the same kind at the same place with the same hardware id (an
    // expansion-card socket is matched on port and hardware id alone), or an empty pointer.
    virtual std::weak_ptr<ISocketInfo> loadSocketInfo(const SocketInfoParameters& parameters) = 0;
    // A new stored record with a new id and full control.
    virtual std::weak_ptr<ISocketInfo> createSocketInfo(const SocketInfoParameters& parameters) = 0;
    // Rewrites a record of this repository in place, keeping its control mode, or creates a
    // new one when the given record is not one of ours.
    virtual std::shared_ptr<ISocketInfo> substituteOrCreateSocketInfo(const std::shared_ptr<ISocketInfo>& socketInfo,
                                                                      const SocketInfoParameters& parameters) = 0;
    // Deletes the stored record and tells the socket tables; an expired handle does nothing.
    virtual void deleteSocketInfo(const std::weak_ptr<ISocketInfo>& socketInfo) = 0;
};

} // namespace Kestrune::Core
