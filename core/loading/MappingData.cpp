/*
 * Holds the one counter that numbers kept writes across all record types, and logs failed record
 * writes.
 */
#include "core/loading/MappingData.h"

#include <QDebug>

#include <atomic>

namespace Kestrune::Core {

namespace {
std::atomic<unsigned long long> keptWriteSequence{0};
} // namespace

unsigned long long keptWriteMark()
{
    return keptWriteSequence.load();
}

unsigned long long nextKeptWriteSequence()
{
    // fetch_add returns the old value: after a mark of 0, the first write gets 1.
    return keptWriteSequence.fetch_add(1) + 1;
}

void reportFailedTargetWrite(const std::exception& failure)
{
    qWarning().noquote() << "DataLoader: a record write failed:" << failure.what();
}

} // namespace Kestrune::Core
