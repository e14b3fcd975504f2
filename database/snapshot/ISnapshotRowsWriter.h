#pragma once

#include "database/sqlite/SqlQueryParameters.h"

#include <string>

namespace Kestrune {
namespace Database {

class SqlPropertyWrites;

// Writes into the rows of many snapshots at once, each statement over every row of the
// snapshots named that belongs to one object: an edit made to many snapshots reaches those
// whose records are not in memory without reading them.
template <typename SqlData>
class ISnapshotRowsWriter
{
public:
    virtual ~ISnapshotRowsWriter() = default;

    // The UPDATE that sets, in the rows of the record's object of the snapshots named (a list
    // of ids, "1, 2, 3"), each value that was set on the record while written noted it; with
    // saved, its saved twin too. Empty when nothing was set.
    virtual std::string writtenUpdate(const std::string& table, const SqlData& record,
                                      const SqlPropertyWrites& written, bool saved, const std::string& snapshotIds,
                                      SqlQueryParameters& parameters) const = 0;
    // The UPDATE that saves every value of the snapshots' rows (writing only the rows that hold
    // an unsaved value); empty for a table of no saved values.
    virtual std::string saveUpdate(const std::string& table, const std::string& snapshotIds) const = 0;
};

} // namespace Database
} // namespace Kestrune
