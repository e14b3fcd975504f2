#pragma once

#include "core/session/ScopeChannelType.h"

#include <QtGlobal>

#include <memory>

namespace KestruneCore {

class IChannelLoadScopeData;

// Keeps the channel scope records that the scope rules look up on one thread while one
// object and its children are recalled: every value of a channel's blocks and sends asks the
// same channel's rules, and each question took two locked look-ups in the repository. While a
// cache is open on a thread, each record is looked up there once; its flags are still read at
// every question, so a flag changed in the meantime is seen. Caches nest; the records are let
// go when the outermost one closes. Look-ups on other threads, or with no cache open, go to
// the repository as before.
class ScopeRecordCache
{
public:
    using Record = std::shared_ptr<IChannelLoadScopeData>;

    ScopeRecordCache() noexcept;
    ~ScopeRecordCache();
    ScopeRecordCache(const ScopeRecordCache&) = delete;
    ScopeRecordCache& operator=(const ScopeRecordCache&) = delete;

    // The record of `repository` for the key (`global`: a kind's global record, else the safe
    // of channel `channelNumber`): the one kept while a cache is open on this thread, or else
    // what `load` answers, which `holder` keeps alive for the caller (and the cache, if open).
    template <typename LoadRecord>
    static IChannelLoadScopeData* find(const void* repository, bool global, ScopeChannelType kind,
                                       quint16 channelNumber, Record& holder, LoadRecord&& load)
    {
        const quint64 key = keyOf(global, kind, channelNumber);
        if (IChannelLoadScopeData* kept = keptRecord(repository, key))
            return kept;
        holder = load();
        keep(repository, key, holder);
        return holder.get();
    }

private:
    static constexpr quint64 keyOf(bool global, ScopeChannelType kind, quint16 channelNumber)
    {
        return (quint64(global) << 48) | (quint64(quint32(kind)) << 16) | channelNumber;
    }
    // Null when no cache is open or the record is not kept.
    static IChannelLoadScopeData* keptRecord(const void* repository, quint64 key);
    static void keep(const void* repository, quint64 key, const Record& record);
};

} // namespace KestruneCore
