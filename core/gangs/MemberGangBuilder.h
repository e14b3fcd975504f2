#pragma once

#include "core/gangs/GangListHandlerBuilder.h"
#include "core/gangs/GangMemberListTypeTrait.h"
#include "core/gangs/GangMemberTypeTrait.h"
#include "core/gangs/GangRegistrar.h"
#include "core/gangs/GangedPropertyValueObserver.h"
#include "core/gangs/GangedPropertyWriter.h"
#include "core/gangs/IGangController.h"
#include "core/gangs/MemberTypeTrait.h"

#include <memory>
#include <utility>

namespace KestruneCore {

// Links to the properties of a block of a gang member (M: the input stage, an equaliser
// band, a dynamics processor, ...). Every operation returns a builder by value, so chains
// read as a list of calls.
template <typename T, typename M>
class MemberGangBuilder
{
public:
    MemberGangBuilder(IGangController<T>* controller, GangRegistrar<T, M> registrar)
        : m_controller(controller)
        , m_registrar(std::move(registrar))
    {
    }

    // A property link on the owning member's block, appended after the block's own observers.
    template <typename P, typename C>
    MemberGangBuilder gangProperty(P C::*property) const
    {
        using V = typename GangedPropertyWriter::ValueType<P>::Type;
        IGangController<T>* const controller = m_controller;
        // The registrar runs the handler before it returns: a capture by reference keeps the
        // handler small enough to need no heap block of its own.
        m_registrar([&controller, &property](M* origin, const GangMemberGetter<T, M>& getter) {
            if (!origin)
                return;
            (origin->*property)
                .addObserver(std::make_unique<GangedPropertyValueObserver<T, V>>(
                    controller, [getter, property](T* follower, const V& value, bool isDelta) {
                        if (M* block = getter(follower))
                            GangedPropertyWriter::write(block->*property, value, isDelta);
                    }));
        });
        return *this;
    }

    // A block of this block, such as an equaliser's filter pair.
    template <typename TGetMember>
    MemberGangBuilder<T, typename GangMemberTypeTrait<TGetMember>::Member> fromMember(TGetMember getMember) const
    {
        using N = typename GangMemberTypeTrait<TGetMember>::Member;
        const GangRegistrar<T, M> registrar = m_registrar;
        GangRegistrar<T, N> inner = [registrar, getMember](const GangLinkHandler<T, N>& handler) {
            registrar([&handler, &getMember](M* origin, const GangMemberGetter<T, M>& getter) {
                handler(origin ? (origin->*getMember)() : nullptr, [getter, getMember](T* member) -> N* {
                    M* block = getter(member);
                    return block ? (block->*getMember)() : nullptr;
                });
            });
        };
        return MemberGangBuilder<T, N>(m_controller, std::move(inner));
    }

    // Every element of this block's list, paired on the other members by its key.
    template <typename TMembersAsConstRef, typename TMember>
    MemberGangBuilder<T, typename GangMemberListTypeTrait<TMembersAsConstRef>::Element> forEachMemberOf(
        TMembersAsConstRef list, TMember key) const
    {
        using E = typename GangMemberListTypeTrait<TMembersAsConstRef>::Element;
        using Pairing = GangListHandlerBuilder<T, E, TMembersAsConstRef, TMember>;
        const GangRegistrar<T, M> registrar = m_registrar;
        GangRegistrar<T, E> inner = [registrar, list, key](const GangLinkHandler<T, E>& handler) {
            registrar([&handler, &list, &key](M* origin, const GangMemberGetter<T, M>& getter) {
                if (!origin)
                    return;
                const auto elements = (origin->*list)();
                for (E* element : elements) {
                    if (element)
                        handler(element, Pairing::keyedGetter(getter, list, key, (element->*key)()));
                }
            });
        };
        return MemberGangBuilder<T, E>(m_controller, std::move(inner));
    }

    // Every later link of this chain skips the followers whose value of `property` differs
    // from the changing member's at the moment of the change.
    template <typename P, typename C>
    MemberGangBuilder enableGangOnlyIfEqual(P C::*property) const
    {
        const GangRegistrar<T, M> registrar = m_registrar;
        GangRegistrar<T, M> inner = [registrar, property](const GangLinkHandler<T, M>& handler) {
            registrar([&handler, &property](M* origin, const GangMemberGetter<T, M>& getter) {
                handler(origin, [getter, property, origin](T* member) -> M* {
                    M* block = getter(member);
                    if (!block || !origin)
                        return nullptr;
                    return (block->*property).value() == (origin->*property).value() ? block : nullptr;
                });
            });
        };
        return MemberGangBuilder(m_controller, std::move(inner));
    }

private:
    IGangController<T>* m_controller;
    GangRegistrar<T, M> m_registrar;
};

} // namespace KestruneCore
