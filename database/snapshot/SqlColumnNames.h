#pragma once

#include <string>

namespace Kestrune {
namespace Database {

// The four spellings of one column: the column, its saved twin and their statement
// parameters. Key columns get the saved spellings too; no statement uses them.
struct SqlColumnNames
{
    explicit SqlColumnNames(std::string name);

    std::string column;
    std::string savedColumn;
    std::string parameter;
    std::string savedParameter;
};

} // namespace Database
} // namespace Kestrune
