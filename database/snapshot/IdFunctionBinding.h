#pragma once

#include "database/snapshot/FunctionBinding.h"

namespace Kestrune {
namespace Database {

// The row id column, read through the record's id getter: bound first by both statements
// and the condition of the UPDATE, never a key of the comparer.
template <typename SqlData, typename Getter, typename T = unsigned long long>
struct IdFunctionBinding : FunctionBinding<SqlData, Getter, T>
{
};

} // namespace Database
} // namespace Kestrune
