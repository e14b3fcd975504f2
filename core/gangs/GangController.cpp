#include "core/gangs/GangController.h"

#include "core/console/IGangableChannel.h"
#include "core/processing/IGraphicEqualiser.h"

namespace KestruneCore {

template <typename T>
GangController<T>::GangController(T* member)
    : m_member(member)
{
}

template <typename T>
std::weak_ptr<Gang<T>> GangController<T>::gang() const
{
    return m_gang;
}

template <typename T>
T* GangController<T>::member() const
{
    return m_member;
}

template <typename T>
GangLockState GangController<T>::lockState() const
{
    const std::shared_ptr<Gang<T>> current = m_gang.lock();
    if (!current)
        return GangLockState::Free;
    T* holder = nullptr;
    {
        std::lock_guard<std::mutex> lock(current->activeMutex);
        if (!current->activeMembers.empty())
            holder = current->activeMembers.front();
    }
    if (!holder)
        return GangLockState::Free;
    return holder == m_member ? GangLockState::Holder : GangLockState::Locked;
}

template <typename T>
void GangController<T>::setActive(bool active)
{
    const std::shared_ptr<Gang<T>> current = m_gang.lock();
    if (!current)
        return;
    if (active)
        current->pushActive(m_member);
    else
        current->removeActive(m_member);
}

// Joining the gang the member is already in changes nothing: the data loaders join on
// every recall, and leaving first would delete a gang of one.
template <typename T>
bool GangController<T>::join(std::weak_ptr<Gang<T>> gang)
{
    const std::shared_ptr<Gang<T>> wanted = gang.lock();
    if (wanted && wanted == m_gang.lock())
        return true;
    leave();
    if (!wanted)
        return false;
    m_gang = wanted;
    if (!wanted->addMember(m_member)) {
        m_gang.reset();
        return false;
    }
    return true;
}

// The gang is forgotten before the member is taken out, so the member's lock refresh
// already sees it free.
template <typename T>
bool GangController<T>::leave()
{
    const std::shared_ptr<Gang<T>> current = m_gang.lock();
    m_gang.reset();
    if (current)
        current->removeMember(m_member);
    return false;
}

template class GangController<IGangableChannel>;
template class GangController<IGraphicEqualiser>;

} // namespace KestruneCore
