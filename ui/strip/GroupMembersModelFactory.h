#pragma once

#include "ui/strip/IGroupMembersModelFactory.h"

#include <QObject>

namespace UserInterface {

class IGroupMemberFactory;

class GroupMembersModelFactory : public QObject, public IGroupMembersModelFactory
{
    Q_OBJECT

public:
    explicit GroupMembersModelFactory(IGroupMemberFactory* memberFactory, QObject* parent = nullptr);

    // The member facades, their list and the filter over it, all with the given parent; no
    // core members (an input channel) give an empty list.
    GroupMembersModel* createGroupMembersModelFor(KestruneCore::IBusMembers* members, QObject* parent) override;

private:
    IGroupMemberFactory* m_memberFactory;
};

} // namespace UserInterface
