/*
 * Hands out load-scope records by key, making each on its first request and returning the same one
 * afterwards. Requests are logged even when the record already exists, so the query lists can be
 * longer than the maps.
 */
#pragma once

#include "core/session/IScopeRepository.h"
#include "tests/support/FakeLoadScope.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

// Object recall-scope records in memory, created switched off when first asked for;
// notes every query in order.
class FakeScopeRepository : public KestruneCore::IScopeRepository
{
public:
    using Key = std::pair<KestruneCore::ScopeObjectType, quint64>;

    // The type and identifier together form the key.
    std::weak_ptr<KestruneCore::ILoadScope> loadSafeScope(KestruneCore::ScopeObjectType objectType,
                                                          quint64 objectIdentifier) override
    {
        safeQueries.push_back({objectType, objectIdentifier});
        // operator[] inserts a null pointer for a new key, and the reference lets the next step
        // fill that entry in place.
        auto& record = safes[{objectType, objectIdentifier}];
        if (!record)
            record = std::make_shared<FakeLoadScope>(KestruneCore::ScopeType::Safe, objectType, false);
        // The map keeps ownership; the caller's weak_ptr expires if the entry is erased.
        return record;
    }

    std::weak_ptr<KestruneCore::ILoadScope> loadGlobalScope(KestruneCore::ScopeObjectType objectType) override
    {
        globalQueries.push_back(objectType);
        auto& record = globals[objectType];
        if (!record)
            record = std::make_shared<FakeLoadScope>(KestruneCore::ScopeType::Global, objectType, false);
        return record;
    }

    std::map<Key, std::shared_ptr<FakeLoadScope>> safes;
    std::map<KestruneCore::ScopeObjectType, std::shared_ptr<FakeLoadScope>> globals;
    std::vector<Key> safeQueries;
    std::vector<KestruneCore::ScopeObjectType> globalQueries;
};
