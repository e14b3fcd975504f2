#pragma once

namespace Kestrune {
namespace Database {

// Kind of a registered statement; only updates are merged while they wait.
enum class QueryType : int
{
    Insert = 0,
    Update = 1,
    Delete = 2,
};

} // namespace Database
} // namespace Kestrune
