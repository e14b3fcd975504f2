#pragma once

#include "core/gangs/GangHandlerBuilder.h"
#include "core/gangs/GangMemberListTypeTrait.h"
#include "core/gangs/MemberTypeTrait.h"

namespace KestruneCore {

// The elements of a member's list (such as a graphic equaliser's bands), each paired with
// the element of the same key on every other member. onSignal names the elements' signal.
template <typename T, typename E, typename TMembers, typename TMember>
class GangListHandlerBuilder
{
public:
    GangListHandlerBuilder(IGangController<T>* controller, TMembers list, TMember key)
        : m_controller(controller)
        , m_list(list)
        , m_key(key)
    {
    }

    template <typename TSignal>
    GangHandlerBuilder<T, E, TSignal> onSignal(TSignal signal) const
    {
        IGangController<T>* const controller = m_controller;
        const TMembers list = m_list;
        const TMember key = m_key;
        GangRegistrar<T, E> registrar = [controller, list, key](const GangLinkHandler<T, E>& handler) {
            T* const owner = controller->member();
            if (!owner)
                return;
            const auto elements = (owner->*list)();
            for (E* element : elements) {
                if (element)
                    handler(element, keyedGetter([](T* member) { return member; }, list, key, (element->*key)()));
            }
        };
        return GangHandlerBuilder<T, E, TSignal>(controller, std::move(registrar), signal);
    }

    // Maps a member, through `getter`, to the element of its list whose key is `wanted`.
    // The list is copied: it is read while another thread may be changing it.
    template <typename Getter, typename K>
    static GangMemberGetter<T, E> keyedGetter(Getter getter, TMembers list, TMember key, K wanted)
    {
        return [getter, list, key, wanted](T* member) -> E* {
            auto* holder = getter(member);
            if (!holder)
                return nullptr;
            const auto elements = (holder->*list)();
            for (E* element : elements) {
                if (element && (element->*key)() == wanted)
                    return element;
            }
            return nullptr;
        };
    }

private:
    IGangController<T>* m_controller;
    TMembers m_list;
    TMember m_key;
};

} // namespace KestruneCore
