/*
 * Hands out recall scopes from two maps, one keyed by channel type and number, the other by type
 * alone. The maps own the records and callers get weak pointers, so a record lives until its entry
 * is removed or the repository is destroyed. Repeated queries return the same record, with any
 * changes made to it.
 */
#pragma once

#include "core/session/IChannelScopeRepository.h"
#include "tests/support/FakeChannelLoadScopeData.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

// Channel recall-scope records in memory, created with every flag on when first asked
// for; notes every query in order.
class FakeChannelScopeRepository : public KestruneCore::IChannelScopeRepository
{
public:
    using Key = std::pair<KestruneCore::ScopeChannelType, quint16>;

    std::weak_ptr<KestruneCore::IChannelLoadScopeData> loadChannelSafeScope(KestruneCore::ScopeChannelType channelType,
                                                                            quint16 channelNumber) override
    {
        safeQueries.push_back({channelType, channelNumber});
        // Indexing the map inserts an empty pointer for a new key, and the reference lets the
        // assignment below fill that entry. A record the test put there beforehand is returned
        // unchanged.
        auto& record = safes[{channelType, channelNumber}];
        if (!record) {
            record = std::make_shared<FakeChannelLoadScopeData>(KestruneCore::ScopeType::Safe, channelType,
                                                                channelNumber);
        }
        return record;
    }

    std::weak_ptr<KestruneCore::IChannelLoadScopeData> loadChannelGlobalScope(
        KestruneCore::ScopeChannelType channelType) override
    {
        globalQueries.push_back(channelType);
        auto& record = globals[channelType];
        // A global scope covers a whole channel type, so its number is a fixed 0.
        if (!record)
            record = std::make_shared<FakeChannelLoadScopeData>(KestruneCore::ScopeType::Global, channelType, 0);
        return record;
    }

    std::map<Key, std::shared_ptr<FakeChannelLoadScopeData>> safes;
    std::map<KestruneCore::ScopeChannelType, std::shared_ptr<FakeChannelLoadScopeData>> globals;
    std::vector<Key> safeQueries;
    std::vector<KestruneCore::ScopeChannelType> globalQueries;
};
