/*
 * Keeps the rows of one table as shared records and hands out weak pointers to them. Each public
 * call goes through ensureLoaded first, then works on m_channels under m_mutex. A new record gets
 * its id, then the provider's values, then its place in the list, and its INSERT is issued last.
 * The list holds the owning pointers, so after clearCache a caller's weak pointer can expire and
 * the record has to be asked for again.
 */
#include "database/session/SqlUiChannelRepository.h"

#include "database/session/IUiChannelDataProvider.h"
#include "database/session/SqlUiChannelData.h"
#include "database/sqlite/IQueryRepository.h"
#include "database/sqlite/SqLiteRow.h"

#include <QMutexLocker>

#include <algorithm>

using namespace Kestrune::Database;

namespace KestruneDatabase {

namespace {

const char* const kSelect = "SELECT * FROM UiChannels";
const char* const kInsert = "INSERT INTO UiChannels (id, channelNumber, channelType, indexInBank, assignedBankNumber, "
                            "pinnedIndex) VALUES (:id, :channelNumber, :channelType, :indexInBank, "
                            ":assignedBankNumber, :pinnedIndex)";
const char* const kUpdate = "UPDATE UiChannels SET channelNumber = :channelNumber, channelType = :channelType, "
                            "indexInBank = :indexInBank, assignedBankNumber = :assignedBankNumber, pinnedIndex = "
                            ":pinnedIndex WHERE id = :id";
// Both statements use the same six parameters, id included, and bindValues supplies them; a new
// column has to be added in all of these places.
constexpr size_t kColumnCount = 6;

} // namespace

SqlUiChannelRepository::SqlUiChannelRepository(ISessionDatabase* database,
                                               std::unique_ptr<IIdentityProvider> identities)
    : SessionTableRepository(database, std::move(identities), "UiChannels")
{
    registerAsObserver();
}

SqlUiChannelRepository::~SqlUiChannelRepository() = default;

bool SqlUiChannelRepository::hasSavedData()
{
    // Called before the lock is taken, not under it: loadOnce is given the same mutex, and a
    // QMutex is not recursive by default.
    ensureLoaded();
    QMutexLocker lock(&m_mutex);
    return !m_channels.empty();
}

std::weak_ptr<IUiChannelData> SqlUiChannelRepository::loadChannelData(quint16 channelNumber,
                                                                      KestruneCore::ChannelType type)
{
    ensureLoaded();
    QMutexLocker lock(&m_mutex);
    // Number and type must both match, so channel 5 of one type is not found when asked for with
    // another. The first match in list order wins.
    const auto found = std::find_if(m_channels.begin(), m_channels.end(),
                                    [channelNumber, type](const std::shared_ptr<SqlUiChannelData>& channel) {
                                        return channel->channelNumber() == channelNumber && channel->channelType() == type;
                                    });
    if (found == m_channels.end())
        return {};
    return *found;
}

std::weak_ptr<IUiChannelData> SqlUiChannelRepository::createChannelData(quint16 channelNumber,
                                                                        KestruneCore::ChannelType type,
                                                                        IUiChannelDataProvider* provider)
{
    ensureLoaded();
    const std::optional<quint64> id = nextIdentity();
    // Without an id nothing is created or listed, and the caller gets an empty pointer.
    if (!id)
        return {};
    auto channel = std::make_shared<SqlUiChannelData>(*id, channelNumber, type);
    // Done before the INSERT is issued, so the new row already carries the provider's values; with
    // no provider all three placement numbers stay at -1.
    if (provider)
        provider->setValues(channel.get());
    writeChanges(channel.get(), m_update, kColumnCount);
    {
        QMutexLocker lock(&m_mutex);
        m_channels.push_back(channel);
    }
    writeRecord(m_insert, *channel, kColumnCount);
    return channel;
}

void SqlUiChannelRepository::registerStatements(IQueryRepository* queries)
{
    registerStatement(m_insert, queries, QueryType::Insert, kInsert);
    registerStatement(m_update, queries, QueryType::Update, kUpdate);
}

void SqlUiChannelRepository::clearCache()
{
    // Declared before the lock and so destroyed after it: the list's old records are released with
    // the mutex free.
    std::vector<std::shared_ptr<SqlUiChannelData>> dropped;
    QMutexLocker lock(&m_mutex);
    dropped.swap(m_channels);
    m_loaded = false;
}

void SqlUiChannelRepository::ensureLoaded()
{
    loadOnce<QMutexLocker>(m_mutex, m_loaded, m_channels, kSelect, [this](SqlUiChannelData* record) { writeChanges(record, m_update, kColumnCount); });
}

} // namespace KestruneDatabase
