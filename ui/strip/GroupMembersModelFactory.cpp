/*
 * Assembles the member list of a bus in three layers: a facade for each core member, a base model
 * over the facades and a filter model over that. It then ties each facade's enabledChanged to the
 * filter, so that a member appears or goes when its switch changes.
 */
#include "ui/strip/GroupMembersModelFactory.h"

#include "core/console/IBusMembers.h"
#include "ui/strip/GroupMember.h"
#include "ui/strip/GroupMembersBaseModel.h"
#include "ui/strip/GroupMembersModel.h"
#include "ui/strip/IGroupMemberFactory.h"

namespace UserInterface {

GroupMembersModelFactory::GroupMembersModelFactory(IGroupMemberFactory* memberFactory, QObject* parent)
    : QObject(parent)
    , m_memberFactory(memberFactory)
{
}

GroupMembersModel* GroupMembersModelFactory::createGroupMembersModelFor(KestruneCore::IBusMembers* members,
                                                                        QObject* parent)
{
    QList<GroupMember*> facades;
    if (members) {
        for (int index = 0; index < members->count(); ++index) {
            // Null members are left out before rows are numbered, so a row is a position in
            // facades and not always the core's index.
            if (KestruneCore::IBusMember* member = members->at(index))
                facades.append(m_memberFactory->createGroupMemberFor(member, parent));
        }
    }
    auto* base = new GroupMembersBaseModel(facades, parent);
    auto* model = new GroupMembersModel(base, parent);
    for (int row = 0; row < facades.size(); ++row) {
        // The row is captured by value and stays right because the base model never changes its
        // rows. With model as the context object, Qt drops the connection when the model is
        // destroyed.
        connect(facades.at(row), &GroupMember::enabledChanged, model,
                [model, row] { model->memberEnabledChanged(row); });
    }
    return model;
}

} // namespace UserInterface
