#pragma once

#include <string>
#include <vector>

namespace Kestrune {
namespace Database {

// Tells whether the text of a statement that is not registered is one the program makes to
// write into the rows of many snapshots at once (see ISnapshotRowsWriter), judged against the
// statements it registers: such a text read back from a file (the changes a stop kept) is run
// only when it is
//   UPDATE <table> SET <assignment>[, <assignment>...] WHERE snapshotId IN (<id>[, <id>...])
//       [AND <key> = :<key>...] [AND (<value> IS NOT <value>_saved[ OR ...])]
//       [AND <column> = <number> | AND <column> IN (<number>[, ...])]
// with every assignment "<value> = :<value>", "<value>_saved = :<value>" or
// "<value>_saved = <value>" of a value that a registered UPDATE of that table assigns, and every
// key and column one that its registered INSERT names. Nothing else from outside reaches SQLite.
class SnapshotRowsStatement
{
public:
    static bool madeByProgram(const std::string& sql, const std::vector<std::string>& registered);
};

} // namespace Database
} // namespace Kestrune
