/*
 * Makes the facade of one bus member and forwards the core's change signals to it. Its getters
 * read the core, so a forwarded signal is enough for a view to fetch the new value.
 */
#include "ui/strip/GroupMemberFactory.h"

#include "core/console/IBusMember.h"
#include "ui/strip/GroupMember.h"

namespace UserInterface {

GroupMember* GroupMemberFactory::createGroupMemberFor(KestruneCore::IBusMember* member, QObject* parent)
{
    auto* facade = new GroupMember(member, parent);
    using Core = KestruneCore::IBusMember;
    // Member must not be null here; GroupMembersModelFactory skips null members before it calls.
    connect(member, &Core::enabledChanged, facade, &GroupMember::enabledChanged);
    connect(member, &Core::gainChanged, facade, &GroupMember::gainChanged);
    connect(member, &Core::memberNameChanged, facade, &GroupMember::nameChanged);
    connect(member, &Core::memberPositionChanged, facade, &GroupMember::positionChanged);
    return facade;
}

} // namespace UserInterface
