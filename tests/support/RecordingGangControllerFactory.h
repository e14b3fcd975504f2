#pragma once

#include "core/gangs/IGangControllerFactory.h"
#include "tests/support/ScriptedGangController.h"

#include <QList>

// A gang controller that only knows its member and is never in a gang.
template <typename T>
class MemberOnlyGangController : public KestruneCore::IGangController<T>
{
public:
    explicit MemberOnlyGangController(T* member)
        : m_member(member)
    {
    }

    std::weak_ptr<KestruneCore::Gang<T>> gang() const override { return {}; }
    T* member() const override { return m_member; }
    KestruneCore::GangLockState lockState() const override { return KestruneCore::GangLockState::Free; }
    void setActive(bool) override {}
    bool join(std::weak_ptr<KestruneCore::Gang<T>>) override { return false; }
    bool leave() override { return false; }

private:
    T* m_member;
};

// Hands out member-only controllers (scripted ones for channels while scriptedChannels is
// set) and keeps, in order, the objects it made them for.
class RecordingGangControllerFactory : public KestruneCore::IGangControllerFactory
{
public:
    QList<KestruneCore::IGraphicEqualiser*> graphicEqualisers;
    QList<KestruneCore::IGangableChannel*> channels;
    bool scriptedChannels = false;

    std::unique_ptr<KestruneCore::IGangController<KestruneCore::IGraphicEqualiser>> createControllerFor(
        KestruneCore::IGraphicEqualiser* equaliser) override
    {
        graphicEqualisers << equaliser;
        return std::make_unique<MemberOnlyGangController<KestruneCore::IGraphicEqualiser>>(equaliser);
    }

    std::unique_ptr<KestruneCore::IGangController<KestruneCore::IGangableChannel>> createControllerFor(
        KestruneCore::IGangableChannel* channel) override
    {
        channels << channel;
        if (scriptedChannels)
            return std::make_unique<ScriptedGangController<KestruneCore::IGangableChannel>>(channel);
        return std::make_unique<MemberOnlyGangController<KestruneCore::IGangableChannel>>(channel);
    }
};
