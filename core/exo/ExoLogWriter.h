#pragma once

#include "exo/LogLevel.h"

#include <cstdint>
#include <memory>
#include <string>

class QString;

namespace Quorvel::EXO {
class ExoLogWriter;
class IExoLogger;
} // namespace Quorvel::EXO

namespace Kestrune::Core {

// One log line of the card control, streamed together and handed to the EXO logger when
// the writer goes out of scope. The logger is asked once, on construction, whether the
// level is wanted; an unwanted line costs no formatting. The line is formatted exactly as
// the card library formats its own lines (numbers in decimal, bools as words, floats with
// two significant digits below 10 and three from 10 up), by the library's writer. A writer
// can be moved out of a function; only the one that holds the line at the end writes it.
class ExoLogWriter
{
public:
    ExoLogWriter(std::shared_ptr<Quorvel::EXO::IExoLogger> logger, Quorvel::EXO::LogLevel level, std::uint8_t slot);
    ExoLogWriter(ExoLogWriter&& other) noexcept;
    ExoLogWriter& operator=(ExoLogWriter&& other) noexcept;
    ~ExoLogWriter();

    ExoLogWriter(const ExoLogWriter&) = delete;
    ExoLogWriter& operator=(const ExoLogWriter&) = delete;

    ExoLogWriter& operator<<(const char* text);
    ExoLogWriter& operator<<(const std::string& text);
    // Appended as UTF-8.
    ExoLogWriter& operator<<(const QString& text);
    ExoLogWriter& operator<<(bool value);
    ExoLogWriter& operator<<(unsigned char value);
    ExoLogWriter& operator<<(unsigned short value);
    ExoLogWriter& operator<<(int value);
    ExoLogWriter& operator<<(unsigned int value);
    ExoLogWriter& operator<<(unsigned long value);
    ExoLogWriter& operator<<(float value);

private:
    // Empty once the line has moved to another writer.
    std::unique_ptr<Quorvel::EXO::ExoLogWriter> m_line;
};

} // namespace Kestrune::Core
