#pragma once

#include "core/gangs/IGangController.h"

#include <QList>

// A gang controller whose lock state the test sets; it keeps the touches and leaves it is
// told, and on a touch tells its member that the gang lock changed, as a gang does.
template <typename T>
class ScriptedGangController : public KestruneCore::IGangController<T>
{
public:
    explicit ScriptedGangController(T* member)
        : m_member(member)
    {
    }

    std::weak_ptr<KestruneCore::Gang<T>> gang() const override { return current; }
    T* member() const override { return m_member; }
    KestruneCore::GangLockState lockState() const override { return state; }
    void setActive(bool active) override
    {
        touches << active;
        state = active ? KestruneCore::GangLockState::Holder : KestruneCore::GangLockState::Free;
        m_member->notifyGangLockChanged();
    }
    // Keeps the joined gang as the current one.
    bool join(std::weak_ptr<KestruneCore::Gang<T>> gang) override
    {
        ++joins;
        current = gang;
        return !gang.expired();
    }
    bool leave() override
    {
        ++leaves;
        return true;
    }

    KestruneCore::GangLockState state = KestruneCore::GangLockState::Free;
    QList<bool> touches;
    int leaves = 0;
    int joins = 0;
    std::weak_ptr<KestruneCore::Gang<T>> current;

private:
    T* m_member;
};
