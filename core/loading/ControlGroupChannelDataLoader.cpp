/*
 * Lists how the values of a control group pair up with the fields of its record, and has the group
 * rebuild its members once a load has brought in their stored form. The DataLoader base copies the
 * values row by row and calls afterDataLoad last, so the member data is staged before it is
 * resolved. The scope manager is used twice: by the predicates of the rows, and again after the
 * load to decide about the members.
 */
#include "core/loading/ControlGroupChannelDataLoader.h"

#include "core/loading/ChannelMappingRows.h"

namespace Kestrune::Core {

// The scope manager goes into the mappings and is also kept here, because afterDataLoad has to ask
// it again. The resolver is held as a plain pointer and must outlive this loader.
ControlGroupChannelDataLoader::ControlGroupChannelDataLoader(
    const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IControlGroupChannel,
                                                    KestruneCore::IControlGroupChannelData>>& repository,
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
    const std::shared_ptr<ICrossfadeManager>& crossfadeManager, IControlGroupChannelMemberResolver* memberResolver)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
    , m_memberResolver(memberResolver)
    , m_scopeManager(scopeManager)
{
}

ControlGroupChannelDataLoader::~ControlGroupChannelDataLoader() = default;

// The shared rows are taken singly because fader() and state() would also bring the EQ/dynamics
// order, solo target bus, gang id and stereo mode, which this table leaves out. Keep
// crossfadeTime() ahead of crossfadedGain() when adding rows, as the ramp reads its duration from
// the record.
EntityDataMappings<KestruneCore::IControlGroupChannel, KestruneCore::IControlGroupChannelData>
ControlGroupChannelDataLoader::createEntityDataMappings(const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                                                        const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
{
    using Entity = KestruneCore::IControlGroupChannel;
    using Data = KestruneCore::IControlGroupChannelData;
    using Scopes = KestruneCore::IScopeManager;
    using Rows = ChannelMappingRows<Entity, Data>;
    const auto mode = [](Entity* group) { return group->controlMode(); };
    // The second type given to recallPredicate sets what the scope manager is asked about: the
    // group itself for mode, members, crossfade time and name, but IChannel for gain and mute.
    return EntityDataMappings<Entity, Data>::build(
        recallPredicate<Entity, Entity>(&Scopes::dataLoadingIsEnabledFor), scopeManager,
        {
            // Mode first: taking the mute-group mode returns the fader to 0 dB, which the
            // gain row then replaces or writes into the record.
            makeScopedLoaderFunctionMapping<Entity, Data>(
                &Entity::controlModeChanged, &Entity::setControlMode, mode, &Data::setControlMode, &Data::controlMode,
                recallPredicate<Entity, Entity>(&Scopes::dataLoadingIsEnabledForControlGroupMode)),
            makeScopedLoaderFunctionMapping<Entity, Data>(
                &Entity::controlGroupMemberDataChanged, &Entity::setControlGroupMemberData,
                &Entity::controlGroupMemberData, &Data::setControlGroupMemberData, &Data::controlGroupMemberData,
                recallPredicate<Entity, Entity>(&Scopes::dataLoadingIsEnabledForControlGroupMembers)),
            Rows::crossfadeTime(),
            Rows::crossfadedGain(crossfadeManager),
            Rows::mute(),
            Rows::name(recallPredicate<Entity, Entity>(&Scopes::dataLoadingIsEnabledForChannelName)),
        });
}

void ControlGroupChannelDataLoader::afterDataLoad(KestruneCore::IControlGroupChannel* group, bool firstBind,
                                                  const SnapshotLoadContext& context)
{
    // The base passes on only the first-bind flag, not which rows were recalled, so the member
    // rule is asked again with the same snapshot id.
    const bool membersInScope = m_scopeManager->dataLoadingIsEnabledForControlGroupMembers(group, context.snapshotId);
    // For a group already bound whose members are out of scope, both sides are false and its live
    // members stay as they are.
    if (membersInScope || firstBind)
        group->resolveMembersAfterSnapshotLoad(m_memberResolver);
}

} // namespace Kestrune::Core
