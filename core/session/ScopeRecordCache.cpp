#include "core/session/ScopeRecordCache.h"

#include "core/session/IChannelLoadScopeData.h"

#include <array>
#include <cstddef>

namespace KestruneCore {

namespace {

struct Entry
{
    const void* repository;
    quint64 key;
    ScopeRecordCache::Record record;
};

// One channel's load asks about its own global and safe record, and a few others at most: a
// short list searched from its start. Records past it are looked up in the repository.
constexpr std::size_t Capacity = 16;

struct OpenCaches
{
    int depth = 0;
    std::size_t size = 0;
    std::array<Entry, Capacity> entries;
};

thread_local OpenCaches openCaches;

} // namespace

ScopeRecordCache::ScopeRecordCache() noexcept
{
    ++openCaches.depth;
}

ScopeRecordCache::~ScopeRecordCache()
{
    if (--openCaches.depth > 0)
        return;
    for (std::size_t index = 0; index < openCaches.size; ++index)
        openCaches.entries[index].record.reset();
    openCaches.size = 0;
}

IChannelLoadScopeData* ScopeRecordCache::keptRecord(const void* repository, quint64 key)
{
    const OpenCaches& caches = openCaches;
    if (caches.depth == 0)
        return nullptr;
    for (std::size_t index = 0; index < caches.size; ++index) {
        const Entry& entry = caches.entries[index];
        if (entry.key == key && entry.repository == repository)
            return entry.record.get();
    }
    return nullptr;
}

void ScopeRecordCache::keep(const void* repository, quint64 key, const Record& record)
{
    OpenCaches& caches = openCaches;
    // A record not found is looked up again next time: it may be made in the meantime.
    if (caches.depth == 0 || !record || caches.size == Capacity)
        return;
    caches.entries[caches.size++] = Entry{repository, key, record};
}

} // namespace KestruneCore
