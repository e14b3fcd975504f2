/*
 * Collects the parts of one log line in a string stream and passes the text to the logger from the
 * destructor. Whether the line is wanted is decided once in the constructor, and each operator
 * tests that flag before it formats its part.
 */
#include "exo/ExoLogWriter.h"

#include "exo/IExoLogger.h"
#include "exo/ip_config.h"

#include <utility>

namespace Quorvel::EXO {

namespace {
// Floats keep three significant digits from 10 upwards, two below.
constexpr float WideFloatThreshold = 10.0f;
constexpr int WidePrecision = 3;
constexpr int NarrowPrecision = 2;
}

// The enabled test reads the member, since the parameter has been moved from by then. That needs
// m_logger declared ahead of m_enabled. A null logger gives a disabled writer.
ExoLogWriter::ExoLogWriter(std::shared_ptr<IExoLogger> logger, LogLevel level, std::uint8_t slot)
    : m_logger(std::move(logger))
    , m_level(level)
    , m_slot(slot)
    , m_enabled(m_logger && m_logger->enabled(level))
{
}

ExoLogWriter::~ExoLogWriter()
{
    if (!m_enabled)
        return;
    // A writer that received no text logs nothing.
    const std::string text = m_stream.str();
    if (!text.empty())
        m_logger->log(m_level, m_slot, text);
}

ExoLogWriter& ExoLogWriter::operator<<(const char* text)
{
    // Streaming a null char pointer is undefined, so null text is skipped.
    if (m_enabled && text)
        m_stream << text;
    return *this;
}

ExoLogWriter& ExoLogWriter::operator<<(const std::string& text)
{
    if (m_enabled)
        m_stream << text;
    return *this;
}

ExoLogWriter& ExoLogWriter::operator<<(bool value)
{
    if (m_enabled)
        m_stream << std::boolalpha << value;
    return *this;
}

ExoLogWriter& ExoLogWriter::operator<<(std::uint8_t value)
{
    // Without the cast the stream would print the byte as a character.
    if (m_enabled)
        m_stream << unsigned(value);
    return *this;
}

ExoLogWriter& ExoLogWriter::operator<<(std::uint16_t value)
{
    if (m_enabled)
        m_stream << value;
    return *this;
}

ExoLogWriter& ExoLogWriter::operator<<(int value)
{
    if (m_enabled)
        m_stream << value;
    return *this;
}

ExoLogWriter& ExoLogWriter::operator<<(unsigned int value)
{
    if (m_enabled)
        m_stream << value;
    return *this;
}

ExoLogWriter& ExoLogWriter::operator<<(unsigned long value)
{
    if (m_enabled)
        m_stream << value;
    return *this;
}

ExoLogWriter& ExoLogWriter::operator<<(float value)
{
    if (m_enabled) {
        // Precision counts significant digits here: 12.34 prints as 12.3 and 9.87 as 9.9. Negative
        // values take the narrow precision, so -12.34 prints as -12.
        m_stream.precision(value >= WideFloatThreshold ? WidePrecision : NarrowPrecision);
        m_stream << value;
    }
    return *this;
}

ExoLogWriter& ExoLogWriter::operator<<(const std::vector<std::uint8_t>& bytes)
{
    if (m_enabled) {
        for (std::uint8_t byte : bytes)
            m_stream << unsigned(byte) << ' ';
    }
    return *this;
}

ExoLogWriter& ExoLogWriter::operator<<(const ip_config& config)
{
    if (m_enabled) {
        m_stream << ((config.address >> 24) & 0xFF) << '.' << ((config.address >> 16) & 0xFF) << '.'
                 << ((config.address >> 8) & 0xFF) << '.' << (config.address & 0xFF);
    }
    return *this;
}

} // namespace Quorvel::EXO
