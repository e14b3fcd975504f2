#pragma once

#include "core/io/ISocketInfoRepository.h"
#include "core/io/PortType.h"
#include "database/session/SessionTableRepository.h"

#include <QMutex>

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace KestruneDatabase {

class ISocketDeleteListener;
class SqlSocketInfo;

// Table SocketInfo: the stored identity of every socket of the session. Used from the GUI
// thread and "EngineThread".
//
// Socket ids are never handed out twice over the life of a file: receiver rows keep the id
// of the sender they are routed from, so a reused id would route them to a new socket.
// When a deletion removes the largest id handed out so far, a retired-id row (kind
// RetiredSocketInfoType, no port) takes its place; it is never loaded as a record and keeps
// the table's largest id, from which the identity provider counts on after a reopen.
class SqlSocketInfoRepository : public Kestrune::Database::SessionTableRepository,
                                public Kestrune::Core::ISocketInfoRepository
{
public:
    static constexpr qint32 RetiredSocketInfoType = -1;

    SqlSocketInfoRepository(Kestrune::Database::ISessionDatabase* database,
                            std::unique_ptr<Kestrune::Database::IIdentityProvider> identities);
    ~SqlSocketInfoRepository() override;

    void startSocketInfoBatchLoad() override;
    void endSocketInfoBatchLoad() override;
    std::weak_ptr<Kestrune::Core::ISocketInfo> loadSocketInfo(const Kestrune::Core::SocketInfoParameters& parameters) override;
    std::weak_ptr<Kestrune::Core::ISocketInfo> createSocketInfo(
        const Kestrune::Core::SocketInfoParameters& parameters) override;
    std::shared_ptr<Kestrune::Core::ISocketInfo> substituteOrCreateSocketInfo(
        const std::shared_ptr<Kestrune::Core::ISocketInfo>& socketInfo,
        const Kestrune::Core::SocketInfoParameters& parameters) override;
    void deleteSocketInfo(const std::weak_ptr<Kestrune::Core::ISocketInfo>& socketInfo) override;

    // Deletes every record of the port, telling the listeners of each.
    void deletePortSocketInfos(Kestrune::Core::PortType portType, quint16 portNumber);
    // Ignores null and a listener already known; listeners are never removed.
    void registerListener(ISocketDeleteListener* listener);

protected:
    void registerStatements(Kestrune::Database::IQueryRepository* queries) override;
    void clearCache() override;

private:
    void ensureLoaded();
    std::shared_ptr<SqlSocketInfo> create(const Kestrune::Core::SocketInfoParameters& parameters);
    void tellListeners(const std::vector<std::shared_ptr<SqlSocketInfo>>& deleted);
    void retire(const std::vector<std::shared_ptr<SqlSocketInfo>>& deleted);

    // A record can only match parameters of its own port and hardware id.
    struct PortKey
    {
        Kestrune::Core::PortType portType;
        quint16 portNumber;
        quint16 socketHardwareId;
        bool operator==(const PortKey& other) const
        {
            return portType == other.portType && portNumber == other.portNumber
                && socketHardwareId == other.socketHardwareId;
        }
    };
    struct PortKeyHash
    {
        std::size_t operator()(const PortKey& key) const;
    };
    static PortKey keyOf(const SqlSocketInfo& info);
    // With m_mutex held: the positions in m_socketInfos of each key's records, in order,
    // built again after any change other than an append.
    const std::vector<std::size_t>* positionsOf(const PortKey& key);
    void appendToIndex(std::size_t position);

    mutable QMutex m_mutex;
    bool m_loaded = false;
    std::vector<std::shared_ptr<SqlSocketInfo>> m_socketInfos;
    std::unordered_map<PortKey, std::vector<std::size_t>, PortKeyHash> m_byPort;
    bool m_byPortValid = false;
    // Id of the retired-id row of the file, 0 when it has none.
    quint64 m_retiredId = 0;

    QMutex m_listenerMutex;
    std::vector<ISocketDeleteListener*> m_listeners;

    std::atomic<quint64> m_insert{Kestrune::Database::QueryId::None};
    std::atomic<quint64> m_insertRetired{Kestrune::Database::QueryId::None};
    std::atomic<quint64> m_update{Kestrune::Database::QueryId::None};
    std::atomic<quint64> m_delete{Kestrune::Database::QueryId::None};
    std::atomic<quint64> m_deletePort{Kestrune::Database::QueryId::None};
};

} // namespace KestruneDatabase
