/*
 * Caches table SocketInfo in a list of shared records and finds sockets in it through an index by
 * port type, port number and hardware id. Calls load the table once, change the list under
 * m_mutex, and send their statements after unlocking. The index holds list positions, so appending
 * extends it, while erasing or rewriting marks it stale for the next look-up to rebuild. Deletion
 * removes the records from the list, tells the listeners, queues the DELETE and finally updates a
 * marker row that keeps the largest deleted id in the table.
 */
#include "database/session/SqlSocketInfoRepository.h"

#include "database/session/ISocketDeleteListener.h"
#include "database/session/SqlSocketInfo.h"
#include "database/sqlite/IQueryRepository.h"
#include "database/sqlite/SqLiteRow.h"

#include <QMutexLocker>
#include <QThread>

#include <algorithm>

using namespace Kestrune::Database;
using Kestrune::Core::ISocketInfo;
using Kestrune::Core::SocketControlMode;
using Kestrune::Core::SocketInfoParameters;

namespace KestruneDatabase {

namespace {

const char* const kSelect = "SELECT * FROM SocketInfo";
const char* const kInsert =
    "INSERT INTO SocketInfo (id, socketInfoType, socketType, socketHardwareId, socketNumber, controlMode, portType, "
    "portNumber, portDeviceType, deviceType, deviceNumber, cardType, cardNumber) VALUES (:id, :socketInfoType, "
    ":socketType, :socketHardwareId, :socketNumber, :controlMode, :portType, :portNumber, :portDeviceType, "
    ":deviceType, :deviceNumber, :cardType, :cardNumber)";
// The marker row needs just its id and kind; the other columns are left to the table's defaults.
const char* const kInsertRetired = "INSERT INTO SocketInfo (id, socketInfoType) VALUES (:id, :socketInfoType)";
const char* const kUpdate =
    "UPDATE SocketInfo SET socketInfoType = :socketInfoType, socketType = :socketType, socketHardwareId = "
    ":socketHardwareId, socketNumber = :socketNumber, controlMode = :controlMode, portType = :portType, portNumber = "
    ":portNumber, portDeviceType = :portDeviceType, deviceType = :deviceType, deviceNumber = :deviceNumber, cardType "
    "= :cardType, cardNumber = :cardNumber WHERE id = :id";
const char* const kDelete = "DELETE FROM SocketInfo WHERE id = :id";
const char* const kDeletePort = "DELETE FROM SocketInfo WHERE portType = :portType AND portNumber = :portNumber";
// Matches the thirteen values SqlSocketInfo::bindValues() binds and the columns of kInsert.
constexpr size_t kColumnCount = 13;

SqlQueryParameters idParameters(quint64 id)
{
    SqlQueryParameters parameters(id, 1);
    parameters.bind<unsigned long long>(":id", id);
    return parameters;
}

} // namespace

SqlSocketInfoRepository::SqlSocketInfoRepository(ISessionDatabase* database,
                                                 std::unique_ptr<IIdentityProvider> identities)
    : SessionTableRepository(database, std::move(identities), "SocketInfo")
{
    registerAsObserver();
}

SqlSocketInfoRepository::~SqlSocketInfoRepository() = default;

void SqlSocketInfoRepository::startSocketInfoBatchLoad()
{
    // One read up front, so that the look-ups of the batch need no database round trip.
    ensureLoaded();
}

// Nothing to undo: the loaded list simply stays in use after the batch.
void SqlSocketInfoRepository::endSocketInfoBatchLoad()
{
}

std::weak_ptr<ISocketInfo> SqlSocketInfoRepository::loadSocketInfo(const SocketInfoParameters& parameters)
{
    ensureLoaded();
    QMutexLocker lock(&m_mutex);
    // The first record in the list that matches, as a scan of the whole list finds it.
    const std::vector<std::size_t>* candidates =
        positionsOf(PortKey{parameters.portType, parameters.portNumber, parameters.socketHardwareId});
    if (!candidates)
        return {};
    for (const std::size_t position : *candidates) {
        if (m_socketInfos[position]->matches(parameters))
            return m_socketInfos[position];
    }
    return {};
}

std::size_t SqlSocketInfoRepository::PortKeyHash::operator()(const PortKey& key) const
{
    // With a 64-bit size_t the parts fill separate bits: port type 1, port number 2 and hardware
    // id 3 give 4294967296 + 131072 + 3 = 4295098371.
    return (std::size_t(key.portType) << 32) ^ (std::size_t(key.portNumber) << 16) ^ key.socketHardwareId;
}

SqlSocketInfoRepository::PortKey SqlSocketInfoRepository::keyOf(const SqlSocketInfo& info)
{
    return PortKey{info.portType(), info.portNumber(), info.socketHardwareId()};
}

// Call with m_mutex held, and use the result before releasing it: a later rebuild clears the map
// and with it the vector pointed to. Null means no record has this key.
const std::vector<std::size_t>* SqlSocketInfoRepository::positionsOf(const PortKey& key)
{
    if (!m_byPortValid) {
        m_byPort.clear();
        // Must be set before the loop, because appendToIndex() does nothing while the index counts
        // as stale.
        m_byPortValid = true;
        for (std::size_t position = 0; position < m_socketInfos.size(); ++position)
            appendToIndex(position);
    }
    const auto found = m_byPort.find(key);
    return found == m_byPort.end() ? nullptr : &found->second;
}

// Skipping a stale index loses nothing, as the next positionsOf() walks the whole list anyway.
void SqlSocketInfoRepository::appendToIndex(std::size_t position)
{
    if (m_byPortValid)
        m_byPort[keyOf(*m_socketInfos[position])].push_back(position);
}

std::weak_ptr<ISocketInfo> SqlSocketInfoRepository::createSocketInfo(const SocketInfoParameters& parameters)
{
    return create(parameters);
}

// Reuses the record with the same id, so holders of that object see the new description while id
// and control mode stay. A null socketInfo, or one whose id is not in the list, leads to a new
// record, and the result is null if no identity is available.
std::shared_ptr<ISocketInfo> SqlSocketInfoRepository::substituteOrCreateSocketInfo(
    const std::shared_ptr<ISocketInfo>& socketInfo, const SocketInfoParameters& parameters)
{
    ensureLoaded();
    std::shared_ptr<SqlSocketInfo> own;
    if (socketInfo) {
        QMutexLocker lock(&m_mutex);
        const quint64 id = socketInfo->id();
        const auto found = std::find_if(m_socketInfos.begin(), m_socketInfos.end(),
                                        [id](const std::shared_ptr<SqlSocketInfo>& info) { return info->id() == id; });
        if (found != m_socketInfos.end())
            own = *found;
    }
    if (!own)
        return create(parameters);
    {
        QMutexLocker lock(&m_mutex);
        own->rewrite(parameters);
        // The rewrite may have moved the record to another key, so its position could now sit in
        // the wrong bucket.
        m_byPortValid = false;
    }
    writeRecord(m_update, *own, kColumnCount);
    return own;
}

void SqlSocketInfoRepository::deleteSocketInfo(const std::weak_ptr<ISocketInfo>& socketInfo)
{
    ensureLoaded();
    const std::shared_ptr<ISocketInfo> target = socketInfo.lock();
    if (!target)
        return;
    std::shared_ptr<SqlSocketInfo> removed;
    {
        QMutexLocker lock(&m_mutex);
        // Only a record of this file: one kept from an earlier file may share its id with
        // an unrelated socket here.
        const auto found = std::find_if(m_socketInfos.begin(), m_socketInfos.end(),
                                        [&target](const std::shared_ptr<SqlSocketInfo>& info) {
                                            return info.get() == target.get();
                                        });
        if (found == m_socketInfos.end())
            return;
        removed = *found;
        m_socketInfos.erase(found);
        // Erasing shifts the positions behind it: after removing position 2 of five, the records
        // from 3 and 4 are at 2 and 3.
        m_byPortValid = false;
    }
    // Runs without m_mutex, so a listener may call back into this repository. The record is still
    // alive through removed, though look-ups no longer find it.
    tellListeners({removed});
    write(m_delete, idParameters(removed->id()));
    // Has to follow the DELETE: the marker may take the very id just deleted, and the DELETE would
    // otherwise hit the marker.
    retire({removed});
}

void SqlSocketInfoRepository::deletePortSocketInfos(Kestrune::Core::PortType portType, quint16 portNumber)
{
    ensureLoaded();
    std::vector<std::shared_ptr<SqlSocketInfo>> removed;
    {
        QMutexLocker lock(&m_mutex);
        // The stable form keeps the survivors in order, on which the first-match rule of
        // loadSocketInfo() depends. Removing port 2 from A(1), B(2), C(1) leaves A, C and moves B
        // to the end.
        const auto firstRemoved = std::stable_partition(
            m_socketInfos.begin(), m_socketInfos.end(), [portType, portNumber](const std::shared_ptr<SqlSocketInfo>& info) {
                return info->portType() != portType || info->portNumber() != portNumber;
            });
        removed.assign(firstRemoved, m_socketInfos.end());
        m_socketInfos.erase(firstRemoved, m_socketInfos.end());
        m_byPortValid = false;
    }
    tellListeners(removed);
    SqlQueryParameters parameters(portNumber, 2);
    parameters.bind(":portType", portType);
    parameters.bind<unsigned short>(":portNumber", portNumber);
    // Sent even when the list held nothing for this port; retire() then gets an empty list and
    // returns.
    write(m_deletePort, std::move(parameters));
    retire(removed);
}

// Null and repeated registrations are ignored, so a listener hears of each deletion once. The
// pointer is kept without ownership, so the listener must stay alive while deletions can still
// reach it.
void SqlSocketInfoRepository::registerListener(ISocketDeleteListener* listener)
{
    if (!listener)
        return;
    QMutexLocker lock(&m_listenerMutex);
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void SqlSocketInfoRepository::registerStatements(IQueryRepository* queries)
{
    registerStatement(m_insert, queries, QueryType::Insert, kInsert);
    registerStatement(m_insertRetired, queries, QueryType::Insert, kInsertRetired);
    registerStatement(m_update, queries, QueryType::Update, kUpdate);
    registerStatement(m_delete, queries, QueryType::Delete, kDelete);
    registerStatement(m_deletePort, queries, QueryType::Delete, kDeletePort);
}

void SqlSocketInfoRepository::clearCache()
{
    // Outlives the lock below, so the records are freed after the mutex is released.
    std::vector<std::shared_ptr<SqlSocketInfo>> dropped;
    QMutexLocker lock(&m_mutex);
    dropped.swap(m_socketInfos);
    m_byPort.clear();
    m_byPortValid = false;
    // The marker belongs to the table just dropped; a kept value would stop retire() from writing
    // one for smaller ids in the next.
    m_retiredId = 0;
    m_loaded = false;
}

void SqlSocketInfoRepository::ensureLoaded()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_loaded)
            return;
    }
    // Taken before the read and compared after it, so rows read while the file changed are
    // discarded instead of entering the new file's list.
    const quint64 generation = fileGeneration();
    QThread* caller = QThread::currentThread();
    std::vector<std::shared_ptr<SqlSocketInfo>> stored;
    quint64 retiredId = 0;
    if (!loadRows(kSelect, [&stored, &retiredId, caller](const SqLiteRow& row) {
            // Marker rows describe no socket and stay out of the list; if there are several, the
            // largest id counts.
            if (row.value<int>("socketInfoType") == RetiredSocketInfoType) {
                retiredId = std::max<quint64>(retiredId, row.value<unsigned long long>("id"));
                return;
            }
            stored.push_back(std::make_shared<SqlSocketInfo>(row));
            // A QObject belongs to the thread that creates it and has to be moved from there,
            // hence inside the callback. Afterwards it belongs to the thread that asked for the
            // load.
            stored.back()->moveToThread(caller);
        }))
        return;

    QMutexLocker lock(&m_mutex);
    // The mutex was open during the read, so another thread may have finished loading first; its
    // list stays and these rows are dropped.
    if (m_loaded || generation != fileGeneration())
        return;
    for (const std::shared_ptr<SqlSocketInfo>& info : stored)
        writeChanges(info.get(), m_update, kColumnCount);
    // Records already in the list, such as those created after a failed read, are kept and placed
    // behind the stored ones.
    stored.insert(stored.end(), m_socketInfos.begin(), m_socketInfos.end());
    m_socketInfos.swap(stored);
    m_byPortValid = false;
    m_retiredId = std::max(m_retiredId, retiredId);
    m_loaded = true;
}

// New records start with SocketControlMode::Full. Without an identity the result is null and
// nothing is listed or written.
std::shared_ptr<SqlSocketInfo> SqlSocketInfoRepository::create(const SocketInfoParameters& parameters)
{
    ensureLoaded();
    const std::optional<quint64> id = nextIdentity();
    if (!id)
        return {};
    auto info = std::make_shared<SqlSocketInfo>(*id, parameters, SocketControlMode::Full);
    writeChanges(info.get(), m_update, kColumnCount);
    {
        QMutexLocker lock(&m_mutex);
        m_socketInfos.push_back(info);
        appendToIndex(m_socketInfos.size() - 1);
    }
    writeRecord(m_insert, *info, kColumnCount);
    return info;
}

void SqlSocketInfoRepository::tellListeners(const std::vector<std::shared_ptr<SqlSocketInfo>>& deleted)
{
    // Iterates over a copy, so the listener mutex is not held during the calls and a listener may
    // register another one; the newcomer is first told at the next deletion.
    std::vector<ISocketDeleteListener*> listeners;
    {
        QMutexLocker lock(&m_listenerMutex);
        listeners = m_listeners;
    }
    for (const std::shared_ptr<SqlSocketInfo>& info : deleted) {
        for (ISocketDeleteListener* listener : listeners)
            listener->socketInfoDeleted(info->id(), info->socketType());
    }
}

// Keeps one marker row with the largest id deleted so far. Deleting 7 writes marker 7, deleting 4
// then changes nothing, and deleting 9 removes row 7 and inserts row 9.
void SqlSocketInfoRepository::retire(const std::vector<std::shared_ptr<SqlSocketInfo>>& deleted)
{
    quint64 largest = 0;
    for (const std::shared_ptr<SqlSocketInfo>& info : deleted)
        largest = std::max(largest, info->id());
    quint64 previous = 0;
    {
        QMutexLocker lock(&m_mutex);
        // Also covers an empty list, where largest stays 0 and m_retiredId cannot be smaller.
        if (largest <= m_retiredId)
            return;
        previous = m_retiredId;
        m_retiredId = largest;
    }
    // Zero means no marker is known yet, so there is no old row to remove.
    if (previous != 0)
        write(m_delete, idParameters(previous));
    SqlQueryParameters parameters(largest, 2);
    parameters.bind<unsigned long long>(":id", largest);
    parameters.bind<int>(":socketInfoType", RetiredSocketInfoType);
    write(m_insertRetired, std::move(parameters));
}

} // namespace KestruneDatabase
