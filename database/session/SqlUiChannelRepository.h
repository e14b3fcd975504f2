/*
 * Declares the cached store of the placement rows, which callers ask for by channel number and
 * type and receive as weak pointers, to be locked before each use.
 */
#pragma once

#include "database/session/IUiChannelRepository.h"
#include "database/session/SessionTableRepository.h"

#include <QMutex>

namespace KestruneDatabase {

class SqlUiChannelData;

// Table UiChannels: the bank placement of every strip.
class SqlUiChannelRepository : public Kestrune::Database::SessionTableRepository, public IUiChannelRepository
{
public:
    SqlUiChannelRepository(Kestrune::Database::ISessionDatabase* database,
                           std::unique_ptr<Kestrune::Database::IIdentityProvider> identities);
    ~SqlUiChannelRepository() override;

    bool hasSavedData() override;
    std::weak_ptr<IUiChannelData> loadChannelData(quint16 channelNumber, KestruneCore::ChannelType type) override;
    std::weak_ptr<IUiChannelData> createChannelData(quint16 channelNumber, KestruneCore::ChannelType type,
                                                    IUiChannelDataProvider* provider) override;

protected:
    void registerStatements(Kestrune::Database::IQueryRepository* queries) override;
    void clearCache() override;

private:
    // Must be called without m_mutex held.
    void ensureLoaded();

    // Guards the loaded flag and the list, not the values inside the records.
    mutable QMutex m_mutex;
    bool m_loaded = false;
    // Owns the records; new ones are appended, and clearCache empties the list and resets m_loaded
    // with it.
    std::vector<std::shared_ptr<SqlUiChannelData>> m_channels;
    // Statement ids, None until registerStatements runs; atomic because createChannelData uses
    // them without holding m_mutex.
    std::atomic<quint64> m_insert{Kestrune::Database::QueryId::None};
    std::atomic<quint64> m_update{Kestrune::Database::QueryId::None};
};

} // namespace KestruneDatabase
