/*
 * Implements the group member factory; it holds no state, so one instance can serve members of
 * many buses.
 */
#pragma once

#include "ui/strip/IGroupMemberFactory.h"

#include <QObject>

namespace UserInterface {

class GroupMemberFactory : public QObject, public IGroupMemberFactory
{
    Q_OBJECT

public:
    using QObject::QObject;

    GroupMember* createGroupMemberFor(KestruneCore::IBusMember* member, QObject* parent) override;
};

} // namespace UserInterface
