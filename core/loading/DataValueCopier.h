#pragma once

#include "common/ThreadCallBatch.h"
#include "core/loading/IDataValueCopier.h"
#include "core/loading/IDataValueCopyStep.h"
#include "core/loading/RecallPredicate.h"
#include "core/loading/RecordChangeBatch.h"
#include "core/session/IScopeManager.h"
#include "core/session/ScopeRecordCache.h"

#include <memory>
#include <utility>
#include <vector>

namespace Kestrune::Core {

// Copies a record into its object, one step per stored value in descriptor order. The
// loader predicate is asked once per copy, even when every step has a predicate of its
// own; the forced copy asks nothing. A recall's copy holds back the change reports of the
// records it writes until its last value, so each record writes its row once, and gathers
// the calls that its changes post to other threads' receivers (the scene's facades, the
// engine connector) into one hand-over.
template <typename Entity, typename EntityData>
class DataValueCopier final : public IDataValueCopier<Entity, EntityData>
{
public:
    using Steps = std::vector<std::unique_ptr<IDataValueCopyStep<Entity, EntityData>>>;

    DataValueCopier(RecallPredicate<Entity> loaderPredicate, std::shared_ptr<KestruneCore::IScopeManager> scopeManager,
                    Steps steps)
        : m_loaderPredicate(std::move(loaderPredicate))
        , m_scopeManager(std::move(scopeManager))
        , m_steps(std::move(steps))
    {
    }

    void copyToEntity(EntityData* data, Entity* entity, unsigned long long snapshotId) override
    {
        if (!data || !entity || !m_scopeManager)
            return;
        // Every value asks the same channel's scope rules (already open within a load).
        const KestruneCore::ScopeRecordCache scopeRecords;
        const bool answer = m_loaderPredicate(*m_scopeManager, entity, snapshotId);
        // Declared first: the calls that the held change reports post are gathered too.
        const Common::ThreadCallBatch::Gathering gathering;
        const RecordChangeBatch batch;
        for (const auto& step : m_steps)
            step->copyValue(*data, entity, *m_scopeManager, answer, snapshotId, false);
    }

    void forceCopyToEntity(EntityData* data, Entity* entity) override
    {
        if (!data || !entity || !m_scopeManager)
            return;
        const Common::ThreadCallBatch::Gathering gathering;
        for (const auto& step : m_steps)
            step->copyValue(*data, entity, *m_scopeManager, true, 0, true);
    }

private:
    RecallPredicate<Entity> m_loaderPredicate;
    std::shared_ptr<KestruneCore::IScopeManager> m_scopeManager;
    Steps m_steps;
};

} // namespace Kestrune::Core
