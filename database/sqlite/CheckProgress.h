#pragma once

#include <functional>

namespace Kestrune {
namespace Database {

// How far the check of a session file has come: the parts of it done, of all its parts. Called
// on the threads that run the check, as each part ends; it must not wait for anything.
using CheckProgress = std::function<void(int done, int total)>;

} // namespace Database
} // namespace Kestrune
