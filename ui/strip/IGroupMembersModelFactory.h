/*
 * Turns the core's member collection of a bus into the filtered model that a view can show
 * directly.
 */
#pragma once

class QObject;

namespace KestruneCore {
class IBusMembers;
}

namespace UserInterface {

class GroupMembersModel;

class IGroupMembersModelFactory
{
public:
    virtual ~IGroupMembersModelFactory() = default;

    virtual GroupMembersModel* createGroupMembersModelFor(KestruneCore::IBusMembers* members, QObject* parent) = 0;
};

} // namespace UserInterface
