#pragma once

#include <exception>
#include <string>

namespace Kestrune {
namespace Database {

// Failure of the session-file layer; the message is what callers log.
class SessionFileException : public std::exception
{
public:
    explicit SessionFileException(std::string message);

    const char* what() const noexcept override;

private:
    std::string m_message;
};

} // namespace Database
} // namespace Kestrune
