#pragma once

#include "core/console/DataLoadScope.h"
#include "core/loading/IValueCopier.h"
#include "core/loading/IValueCopyStep.h"

#include <memory>
#include <utility>
#include <vector>

namespace Kestrune::Core {

// Fills a new record from its object, one step per stored value in descriptor order. A
// snapshot record of an object that is not recalled keeps the repository's initial values.
template <typename Entity, typename EntityData>
class ValueCopier final : public IValueCopier<Entity, EntityData>
{
public:
    using Steps = std::vector<std::unique_ptr<IValueCopyStep<Entity, EntityData>>>;

    explicit ValueCopier(Steps steps)
        : m_steps(std::move(steps))
    {
    }

    void copyValues(Entity* entity, const std::shared_ptr<EntityData>& data, bool always) override
    {
        if (!entity || !data)
            return;
        if (!always && entity->loadScope() != DataLoadScope::Recalled)
            return;
        for (const auto& step : m_steps)
            step->copyValue(entity, *data);
    }

private:
    Steps m_steps;
};

} // namespace Kestrune::Core
