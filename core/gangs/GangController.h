#pragma once

#include "core/gangs/GangHandlerBuilder.h"
#include "core/gangs/GangListHandlerBuilder.h"
#include "core/gangs/IGangController.h"
#include "core/gangs/MemberGangBuilder.h"

namespace KestruneCore {

// The gang link of one member: its gang (a weak pointer; the manager owns gangs) and the
// builders with which the controller factory declares, once, what the member gangs. The
// links live with what they watch, not here.
template <typename T>
class GangController : public IGangController<T>
{
public:
    explicit GangController(T* member);

    std::weak_ptr<Gang<T>> gang() const override;
    T* member() const override;
    GangLockState lockState() const override;
    void setActive(bool active) override;
    bool join(std::weak_ptr<Gang<T>> gang) override;
    bool leave() override;

    // A signal of the member itself.
    template <typename TSignal>
    GangHandlerBuilder<T, T, TSignal> onSignal(TSignal signal)
    {
        return GangHandlerBuilder<T, T, TSignal>(this, identity(), signal);
    }

    // A property of the member itself or of one of its bases.
    template <typename P, typename C>
    void gangProperty(P C::*property)
    {
        MemberGangBuilder<T, T>(this, identity()).gangProperty(property);
    }

    // A block of the member, such as a channel's input stage.
    template <typename TGetMember>
    MemberGangBuilder<T, typename GangMemberTypeTrait<TGetMember>::Member> fromMember(TGetMember getMember)
    {
        return MemberGangBuilder<T, T>(this, identity()).fromMember(getMember);
    }

    // The elements of a list of the member, paired on the other members by their key.
    template <typename TMembers, typename TMember>
    GangListHandlerBuilder<T, typename GangMemberListTypeTrait<TMembers>::Element, TMembers, TMember> forEach(
        TMembers list, TMember key)
    {
        return GangListHandlerBuilder<T, typename GangMemberListTypeTrait<TMembers>::Element, TMembers, TMember>(
            this, list, key);
    }

private:
    GangRegistrar<T, T> identity()
    {
        T* const owner = m_member;
        return [owner](const GangLinkHandler<T, T>& handler) { handler(owner, [](T* member) { return member; }); };
    }

    T* const m_member;
    std::weak_ptr<Gang<T>> m_gang;
};

extern template class GangController<IGangableChannel>;
extern template class GangController<IGraphicEqualiser>;

} // namespace KestruneCore
