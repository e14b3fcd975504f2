/*
 * Takes the message over by move and hands it out as text that lasts while the exception does.
 */
#include "database/sqlite/SessionFileException.h"

#include <utility>

namespace Kestrune {
namespace Database {

SessionFileException::SessionFileException(std::string message)
    : m_message(std::move(message))
{
}

const char* SessionFileException::what() const noexcept
{
    return m_message.c_str();
}

} // namespace Database
} // namespace Kestrune
