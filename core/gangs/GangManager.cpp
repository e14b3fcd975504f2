/*
 * Keeps the live gangs of graphic equalisers and channels in two lists and keeps those lists in
 * step with the gang records in the repository. A gang starts from a record, either newly created
 * or read by onLoadSession, and is stored as a shared pointer, while callers get weak pointers.
 * Gangs go out through remove, takeUndermanned or onLoadSession, which mark them disbanded under
 * the mutex. Records are deleted and members released only after the mutex is unlocked, because a
 * leaving member can call back into removeGang.
 */
#include "core/gangs/GangManager.h"

#include "core/console/IGangableChannel.h"
#include "core/gangs/Gang.h"
#include "core/gangs/IGangData.h"
#include "core/gangs/IGangRepository.h"
#include "core/processing/IGraphicEqualiser.h"

#include <utility>

namespace KestruneCore {

namespace {

// The members of gangs the manager has dropped leave them, so that no member keeps the id
// of a deleted gang (a later session could hand that id to an unrelated gang).
template <typename T>
void releaseMembers(Gang<T>* gang)
{
    for (T* member : gang->membersSnapshot()) {
        IGangController<T>* controller = member->gangController();
        // A member whose controller already points to another gang must not be made to leave that
        // one, so it is only struck off this gang.
        if (controller && controller->gang().lock().get() == gang)
            controller->leave();
        else
            gang->removeMember(member);
    }
}

// The vector's shared pointers keep each gang alive during the pass; without an owner, the
// controller's weak pointer could no longer lock to it and the comparison above would fail.
template <typename T>
void releaseMembers(const std::vector<std::shared_ptr<Gang<T>>>& gangs)
{
    for (const std::shared_ptr<Gang<T>>& gang : gangs)
        releaseMembers(gang.get());
}

} // namespace

GangManager::GangManager(std::shared_ptr<IGangRepository> repository, IConsoleState* consoleState)
    : m_repository(std::move(repository))
    , m_consoleState(consoleState)
{
}

GangManager::~GangManager() = default;

// The listOf specialisations choose the list by member type. They return a reference to the list
// itself and take no lock, so the caller must hold m_listsMutex for as long as it uses the
// reference.
template <>
QList<std::shared_ptr<Gang<IGraphicEqualiser>>>& GangManager::listOf<IGraphicEqualiser>()
{
    return m_graphicEqualiserGangs;
}

template <>
QList<std::shared_ptr<Gang<IGangableChannel>>>& GangManager::listOf<IGangableChannel>()
{
    return m_channelGangs;
}

template <>
const QList<std::shared_ptr<Gang<IGraphicEqualiser>>>& GangManager::listOf<IGraphicEqualiser>() const
{
    return m_graphicEqualiserGangs;
}

template <>
const QList<std::shared_ptr<Gang<IGangableChannel>>>& GangManager::listOf<IGangableChannel>() const
{
    return m_channelGangs;
}

template <typename T>
QList<std::weak_ptr<Gang<T>>> GangManager::weakList() const
{
    std::lock_guard<std::mutex> lock(m_listsMutex);
    QList<std::weak_ptr<Gang<T>>> result;
    for (const std::shared_ptr<Gang<T>>& gang : listOf<T>())
        result.append(gang);
    return result;
}

template <typename T>
std::weak_ptr<Gang<T>> GangManager::findGang(quint64 id) const
{
    std::lock_guard<std::mutex> lock(m_listsMutex);
    for (const std::shared_ptr<Gang<T>>& gang : listOf<T>()) {
        if (gang->id == id)
            return gang;
    }
    return {};
}

template <typename T>
std::weak_ptr<Gang<T>> GangManager::createAndStore(std::weak_ptr<IGangData> data)
{
    const std::shared_ptr<IGangData> record = data.lock();
    // An expired record gives an empty weak pointer and leaves the list unchanged.
    if (!record)
        return {};
    // The gang is built before the mutex is taken, so its constructor runs unlocked. The list's
    // shared pointer then keeps the returned weak pointer valid.
    auto gang = std::make_shared<Gang<T>>(m_consoleState, record->id(), record->color(), this);
    std::lock_guard<std::mutex> lock(m_listsMutex);
    listOf<T>().append(gang);
    return gang;
}

// Takes out the gangs with fewer than two members: of three gangs with 0, 1 and 2 members, the
// first two are returned and the third stays listed. The result owns the gangs taken, so none is
// destroyed under the lock.
template <typename T>
std::vector<std::shared_ptr<Gang<T>>> GangManager::takeUndermanned()
{
    std::vector<std::shared_ptr<Gang<T>>> taken;
    std::lock_guard<std::mutex> lock(m_listsMutex);
    QList<std::shared_ptr<Gang<T>>>& list = listOf<T>();
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)->membersSnapshot().size() < 2) {
            (*it)->disbanded = true;
            taken.push_back(*it);
            // erase returns the position after the removed gang, so only the other branch advances
            // the iterator.
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

// A gang the manager has already dropped is not looked up again: its record was deleted
// with it, or belongs to a session loaded since, whose gang now carries the same id.
template <typename T>
void GangManager::remove(Gang<T>* gang)
{
    if (!gang)
        return;
    const quint64 id = gang->id;
    // Declared outside the locked block so that the gangs taken from the list outlive the lock.
    std::vector<std::shared_ptr<Gang<T>>> taken;
    {
        std::lock_guard<std::mutex> lock(m_listsMutex);
        // The flag is tested and set under one lock, so if two threads report the same gang, only
        // the first goes on to delete the record.
        if (gang->disbanded)
            return;
        QList<std::shared_ptr<Gang<T>>>& list = listOf<T>();
        for (auto it = list.begin(); it != list.end();) {
            if ((*it)->id == id) {
                (*it)->disbanded = true;
                taken.push_back(*it);
                it = list.erase(it);
            } else {
                ++it;
            }
        }
        // Marked also when it was not listed, so its members' leaving does not come back here.
        gang->disbanded = true;
    }
    m_repository->deleteGang(id);
    releaseMembers(taken);
    // The caller holds the gang it reports, listed or not.
    releaseMembers(gang);
}

QList<std::weak_ptr<Gang<IGraphicEqualiser>>> GangManager::graphicEqualiserGangs() const
{
    return weakList<IGraphicEqualiser>();
}

QList<std::weak_ptr<Gang<IGangableChannel>>> GangManager::channelGangs() const
{
    return weakList<IGangableChannel>();
}

std::weak_ptr<Gang<IGraphicEqualiser>> GangManager::createGangForGraphicEqualiser(const QString& color)
{
    // The record comes first, because the gang takes its id and colour from it.
    return createAndStoreGraphicEqualiserGangFromData(m_repository->createGang(GangType::GraphicEqualiser, color));
}

std::weak_ptr<Gang<IGraphicEqualiser>> GangManager::getGraphicEqualiserGangWithId(quint64 id) const
{
    return findGang<IGraphicEqualiser>(id);
}

std::weak_ptr<Gang<IGangableChannel>> GangManager::createGangForChannel(const QString& color)
{
    return createAndStoreChannelGangFromData(m_repository->createGang(GangType::Channel, color));
}

std::weak_ptr<Gang<IGangableChannel>> GangManager::getChannelGangWithId(quint64 id) const
{
    return findGang<IGangableChannel>(id);
}

std::weak_ptr<Gang<IGraphicEqualiser>> GangManager::createAndStoreGraphicEqualiserGangFromData(
    std::weak_ptr<IGangData> data)
{
    return createAndStore<IGraphicEqualiser>(std::move(data));
}

std::weak_ptr<Gang<IGangableChannel>> GangManager::createAndStoreChannelGangFromData(std::weak_ptr<IGangData> data)
{
    return createAndStore<IGangableChannel>(std::move(data));
}

// The old gangs keep their records; their members hear that their gang is gone and rejoin
// the rebuilt gangs when their own records are loaded.
void GangManager::onLoadSession()
{
    // These locals take over the old gangs, so that the last reference is not dropped while the
    // mutex is held.
    QList<std::shared_ptr<Gang<IGraphicEqualiser>>> oldGraphicEqualiserGangs;
    QList<std::shared_ptr<Gang<IGangableChannel>>> oldChannelGangs;
    {
        std::lock_guard<std::mutex> lock(m_listsMutex);
        // Marked before the gangs are let go, so that a late removeGang on one of them returns
        // early and cannot delete a record that the rebuilt gang needs.
        for (const auto& gang : m_graphicEqualiserGangs)
            gang->disbanded = true;
        for (const auto& gang : m_channelGangs)
            gang->disbanded = true;
        oldGraphicEqualiserGangs.swap(m_graphicEqualiserGangs);
        oldChannelGangs.swap(m_channelGangs);
    }
    // Cleared before loading, so the manager gives up the old gangs before rebuilt ones with the
    // same ids are listed.
    oldGraphicEqualiserGangs.clear();
    oldChannelGangs.clear();

    for (const std::weak_ptr<IGangData>& data : m_repository->loadAllGangs()) {
        const std::shared_ptr<IGangData> record = data.lock();
        if (!record)
            continue;
        if (record->gangType() == GangType::Channel)
            createAndStoreChannelGangFromData(record);
        else
            createAndStoreGraphicEqualiserGangFromData(record);
    }
}

// Call this only once members have rejoined: gangs just rebuilt by onLoadSession have no members
// yet and would be dropped along with their records.
void GangManager::validateGangs()
{
    const auto graphicEqualiserGangs = takeUndermanned<IGraphicEqualiser>();
    const auto channelGangs = takeUndermanned<IGangableChannel>();
    for (const auto& gang : graphicEqualiserGangs)
        m_repository->deleteGang(gang->id);
    for (const auto& gang : channelGangs)
        m_repository->deleteGang(gang->id);
    // These gangs are already marked disbanded, so a removeGang call set off by a leaving member
    // returns without deleting anything again.
    releaseMembers(graphicEqualiserGangs);
    releaseMembers(channelGangs);
}

void GangManager::removeGang(Gang<IGraphicEqualiser>* gang)
{
    remove(gang);
}

void GangManager::removeGang(Gang<IGangableChannel>* gang)
{
    remove(gang);
}

} // namespace KestruneCore
