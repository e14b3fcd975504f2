/*
 * Makes the facade of one core bus member, leaving the collection into a list to
 * IGroupMembersModelFactory.
 */
#pragma once

class QObject;

namespace KestruneCore {
class IBusMember;
}

namespace UserInterface {

class GroupMember;

class IGroupMemberFactory
{
public:
    virtual ~IGroupMemberFactory() = default;

    virtual GroupMember* createGroupMemberFor(KestruneCore::IBusMember* member, QObject* parent) = 0;
};

} // namespace UserInterface
