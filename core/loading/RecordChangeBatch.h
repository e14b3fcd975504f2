#pragma once

#include <memory>

namespace Kestrune::Core {

// Gathers the change reports of stored records while one object's values are copied in from
// a record: each record changed on this thread reports once, when the outermost batch of the
// thread ends, in the order of its first change, instead of once per value. A record that is
// reported has its whole row written, so a recall that sets every value of an object queues
// one row write rather than one per value. Changes made on other threads (a user's edit while
// a recall runs) are not held back. Batches nest; only the outermost one reports.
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
};

} // namespace Kestrune::Core
