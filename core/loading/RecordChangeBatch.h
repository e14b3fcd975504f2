#pragma once

#include <memory>

namespace Kestrune::Core {

class RecordWriteLock;

// Gathers the change reports of stored records while one object's values are copied in from
// a record: each record changed on this thread reports once, when the outermost batch of the
// thread ends, in the order of its first change, instead of once per value. A record that is
// reported has its whole row written, so a recall that sets every value of an object queues
// one row write rather than one per value. Changes made on other threads (a user's edit while
// a recall runs) are not held back. Batches nest; only the outermost one reports. A record
// first changed under a write lock reports under that lock, as it would have at once: another
// thread may write the record meanwhile, under the same lock.
class RecordChangeBatch
{
public:
    // How a held report is finally made: listener and record as the record handed them in.
    using Report = void (*)(void* listener, const std::shared_ptr<void>& record);

    RecordChangeBatch();
    // Makes the held reports; one that throws is logged and the others are still made.
    ~RecordChangeBatch();

    RecordChangeBatch(const RecordChangeBatch&) = delete;
    RecordChangeBatch& operator=(const RecordChangeBatch&) = delete;

    // While a batch is open on the calling thread: holds the report back (once per record and
    // listener, keeping the record alive until it is made) and answers true. Otherwise answers
    // false and the caller reports at once.
    static bool hold(void* listener, const std::shared_ptr<void>& record, Report report);

    // Marks the calling thread as writing records under lock, which the thread holds, for as
    // long as it lives; the lock must be owned by a shared pointer. Writes nest.
    class LockedWrite
    {
    public:
        explicit LockedWrite(const RecordWriteLock& lock) noexcept;
        ~LockedWrite();

        LockedWrite(const LockedWrite&) = delete;
        LockedWrite& operator=(const LockedWrite&) = delete;

    private:
        const RecordWriteLock* m_previous;
    };
};

} // namespace Kestrune::Core
