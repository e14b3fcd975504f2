#pragma once

#include "database/sqlite/SessionFileException.h"

namespace Kestrune {
namespace Database {

// Work was asked of the database while no session file is open.
class SessionFileNotOpenException : public SessionFileException
{
public:
    explicit SessionFileNotOpenException(std::string message);
};

} // namespace Database
} // namespace Kestrune
