#pragma once

#include "exo/LogLevel.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Quorvel::EXO {

class IExoLogger;
struct ip_config;

// One log line: stream its parts in; it goes to the logger when the writer goes out of
// scope. The logger is asked once, on construction, so a line of an unwanted level costs
// one call and no formatting.
class ExoLogWriter
{
public:
    ExoLogWriter(std::shared_ptr<IExoLogger> logger, LogLevel level, std::uint8_t slot);
    ~ExoLogWriter();

    ExoLogWriter(const ExoLogWriter&) = delete;
    ExoLogWriter& operator=(const ExoLogWriter&) = delete;

    ExoLogWriter& operator<<(const char* text);
    ExoLogWriter& operator<<(const std::string& text);
    ExoLogWriter& operator<<(bool value);
    ExoLogWriter& operator<<(std::uint8_t value);
    ExoLogWriter& operator<<(std::uint16_t value);
    ExoLogWriter& operator<<(int value);
    ExoLogWriter& operator<<(unsigned int value);
    ExoLogWriter& operator<<(unsigned long value);
    ExoLogWriter& operator<<(float value);
    ExoLogWriter& operator<<(const std::vector<std::uint8_t>& bytes);
    ExoLogWriter& operator<<(const ip_config& config);

private:
    std::shared_ptr<IExoLogger> m_logger;
    LogLevel m_level;
    std::uint8_t m_slot;
    std::ostringstream m_stream;
    bool m_enabled;
};

} // namespace Quorvel::EXO
