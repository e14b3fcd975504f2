#pragma once

#include <QtGlobal>

#include <functional>

namespace KestruneCore {
class IScopeManager;
}

namespace Kestrune::Core {

// A question to the recall scopes: may this object (or this value of it) be recalled from
// that snapshot.
template <typename Entity>
using RecallPredicate = std::function<bool(KestruneCore::IScopeManager&, Entity*, quint64)>;

// A predicate of the scope manager taking the object or one of its base interfaces. Name
// Base explicitly to pick one overload of an overloaded predicate.
template <typename Entity, typename Base>
RecallPredicate<Entity> recallPredicate(bool (KestruneCore::IScopeManager::*predicate)(Base*, quint64))
{
    return [predicate](KestruneCore::IScopeManager& scopes, Entity* entity, quint64 snapshotId) {
        return (scopes.*predicate)(entity, snapshotId);
    };
}

} // namespace Kestrune::Core
