/*
 * Derives every spelling from one name: "gain" gives gain, gain_saved, :gain and :gain_saved.
 */
#include "database/snapshot/SqlColumnNames.h"

namespace Kestrune {
namespace Database {

namespace {
const char* const kSavedSuffix = "_saved";
const char* const kParameterPrefix = ":";
} // namespace

// Members initialise in declaration order, so column must stay declared first and savedColumn
// before savedParameter.
SqlColumnNames::SqlColumnNames(std::string name)
    : column(std::move(name))
    , savedColumn(column + kSavedSuffix)
    , parameter(kParameterPrefix + column)
    , savedParameter(kParameterPrefix + savedColumn)
{
}

} // namespace Database
} // namespace Kestrune
