#pragma once

#include <QtGlobal>

namespace KestruneCore {
class IScopeManager;
}

namespace Kestrune::Core {

// One value of a data value copier: sets the object from the record when the value is in
// scope (always under force), otherwise writes the object's value into the record.
template <typename Entity, typename EntityData>
class IDataValueCopyStep
{
public:
    virtual ~IDataValueCopyStep() = default;

    virtual void copyValue(EntityData& data, Entity* entity, KestruneCore::IScopeManager& scopes,
                           bool loaderPredicateAnswer, quint64 snapshotId, bool force) const = 0;
};

} // namespace Kestrune::Core
