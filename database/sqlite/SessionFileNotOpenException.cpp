/*
 * Hands its message to the base class, so handlers for SessionFileException catch this failure
 * too.
 */
#include "database/sqlite/SessionFileNotOpenException.h"

#include <utility>

namespace Kestrune {
namespace Database {

SessionFileNotOpenException::SessionFileNotOpenException(std::string message)
    : SessionFileException(std::move(message))
{
}

} // namespace Database
} // namespace Kestrune
