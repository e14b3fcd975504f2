/*
 * Keeps the members of a gang and the order in which they are touched, and tells them when their
 * gang or lock changes. Each of the two lists has its own mutex, and the two are never held
 * together. Members are notified only after the mutexes are released, working from a copy of the
 * list: a notified member may ask its controller for the lock state, which takes activeMutex again
 * and would deadlock.
 */
#include "core/gangs/Gang.h"

#include "core/console/IConsoleState.h"
#include "core/console/IGangableChannel.h"
#include "core/processing/IGraphicEqualiser.h"

#include <algorithm>
#include <type_traits>

namespace KestruneCore {

namespace {

void tellCurrentGangChanged(IGangableChannel* channel)
{
    channel->notifyCurrentGangChanged();
}

void tellCurrentGangChanged(IGraphicEqualiser* equaliser)
{
    emit equaliser->currentGangChanged();
}

// Only channels have a touch lock.
void refreshLock(IGangableChannel* channel)
{
    channel->notifyGangLockChanged();
}

void refreshLock(IGraphicEqualiser*) {}

template <typename T>
constexpr bool isChannelGang()
{
    return std::is_same_v<T, IGangableChannel>;
}

template <typename T>
void eraseAll(std::vector<T*>& list, T* member)
{
    list.erase(std::remove(list.begin(), list.end(), member), list.end());
}

} // namespace

template <typename T>
Gang<T>::Gang(IConsoleState* consoleState, quint64 id, const QString& color, IGangRemover<T>* remover)
    : consoleState(consoleState)
    , id(id)
    , color(color)
    , remover(remover)
{
}

template <typename T>
Gang<T>::~Gang()
{
    // When the last strong reference goes, the controllers' weak pointers have already expired, so
    // members told here find no gang.
    if (!disbanded)
        return;
    for (T* member : members)
        tellCurrentGangChanged(member);
}

template <typename T>
std::vector<T*> Gang<T>::membersSnapshot()
{
    std::lock_guard<std::mutex> lock(membersMutex);
    return members;
}

template <typename T>
bool Gang<T>::isHeldBack() const
{
    // Without a console state only the `updating` flag can hold the gang back.
    if (consoleState && (consoleState->snapshotLoading() || consoleState->sessionLoading()))
        return true;
    return updating;
}

template <typename T>
bool Gang<T>::hasActiveHolder()
{
    std::lock_guard<std::mutex> lock(activeMutex);
    return !activeMembers.empty() && activeMembers.front() != nullptr;
}

template <typename T>
void Gang<T>::refreshLocks(const std::vector<T*>& toRefresh)
{
    for (T* member : toRefresh)
        refreshLock(member);
}

template <typename T>
bool Gang<T>::addMember(T* member)
{
    {
        std::lock_guard<std::mutex> lock(membersMutex);
        if (!member)
            return false;
        // Checked before the push: the tenth channel finds nine members and joins, the next finds
        // ten and is refused. Equaliser gangs have no limit.
        if (isChannelGang<T>() && members.size() >= MaximumChannelMembers)
            return false;
        if (std::find(members.begin(), members.end(), member) != members.end())
            return false;
        members.push_back(member);
    }
    member->setGangId(id);
    tellCurrentGangChanged(member);
    // A member joining a held gang is locked at once.
    if (hasActiveHolder())
        refreshLock(member);
    return true;
}

template <typename T>
bool Gang<T>::removeMember(T* member)
{
    bool empty = false;
    {
        std::lock_guard<std::mutex> lock(membersMutex);
        if (member)
            eraseAll(members, member);
        empty = members.empty();
    }
    if (member) {
        // A member that leaves while touched must not keep the others locked.
        bool wasHeld = false;
        {
            std::lock_guard<std::mutex> lock(activeMutex);
            // Read before the erase, because the leaving member may be the holder; afterwards the
            // list could be empty and the others would not be told that they are free.
            wasHeld = !activeMembers.empty() && activeMembers.front() != nullptr;
            eraseAll(activeMembers, member);
        }
        member->setGangId(0);
        tellCurrentGangChanged(member);
        if (wasHeld) {
            refreshLock(member);
            refreshLocks(membersSnapshot());
        }
    }
    // Told after membersMutex is released: the remover walks the members of the gangs it drops.
    if (empty && remover)
        remover->removeGang(this);
    return true;
}

template <typename T>
void Gang<T>::pushActive(T* member)
{
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(activeMutex);
        activeMembers.push_back(member);
        first = activeMembers.size() == 1;
    }
    // Only the first touch changes the holder. If A is touched and then B, A keeps the gang and no
    // lock changes on B's touch.
    if (isChannelGang<T>() && first)
        refreshLocks(membersSnapshot());
}

template <typename T>
void Gang<T>::removeActive(T* member)
{
    {
        std::lock_guard<std::mutex> lock(activeMutex);
        // Takes out every entry of the member, so one release ends repeated touches. If A leaves
        // the list A, B, then B becomes the holder, which is why all locks are refreshed below.
        eraseAll(activeMembers, member);
    }
    if (isChannelGang<T>())
        refreshLocks(membersSnapshot());
}

// The template bodies are visible only here, so a further kind of member needs its instantiation
// here and its own overloads of the helpers above.
template class Gang<IGangableChannel>;
template class Gang<IGraphicEqualiser>;

} // namespace KestruneCore
