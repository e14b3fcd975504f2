/*
 * Forwards each streamed value to the card library's writer, which builds the line and passes it
 * on when destroyed. Moving a writer moves that inner object, so the line has one owner at a time.
 * A writer whose line has moved away accepts further values and drops them, which is why each
 * operator tests the pointer first.
 */
#include "core/exo/ExoLogWriter.h"

#include "exo/ExoLogWriter.h"
#include "exo/IExoLogger.h"

#include <QByteArray>
#include <QString>

namespace Kestrune::Core {

ExoLogWriter::ExoLogWriter(std::shared_ptr<Quorvel::EXO::IExoLogger> logger,
                           Quorvel::EXO::LogLevel level,
                           std::uint8_t slot)
    : m_line(std::make_unique<Quorvel::EXO::ExoLogWriter>(std::move(logger), level, slot))
{
}

// Defaulted here and not in the header, where the library's writer is just forward declared and
// its unique_ptr could not be destroyed.
ExoLogWriter::ExoLogWriter(ExoLogWriter&& other) noexcept = default;
ExoLogWriter& ExoLogWriter::operator=(ExoLogWriter&& other) noexcept = default;

// The library's writer hands the line to the logger in its own destructor, and never an
// empty one.
ExoLogWriter::~ExoLogWriter() = default;

ExoLogWriter& ExoLogWriter::operator<<(const char* text)
{
    if (m_line)
        *m_line << text;
    // Returned even without a line, so a chain of values goes on harmlessly.
    return *this;
}

ExoLogWriter& ExoLogWriter::operator<<(const std::string& text)
{
    if (m_line)
        *m_line << text;
    return *this;
}

ExoLogWriter& ExoLogWriter::operator<<(const QString& text)
{
    if (m_line)
        *m_line << text.toUtf8().toStdString();
    return *this;
}

ExoLogWriter& ExoLogWriter::operator<<(bool value)
{
    if (m_line)
        *m_line << value;
    return *this;
}

ExoLogWriter& ExoLogWriter::operator<<(unsigned char value)
{
    if (m_line)
        *m_line << std::uint8_t(value);
    return *this;
}

ExoLogWriter& ExoLogWriter::operator<<(unsigned short value)
{
    if (m_line)
        *m_line << std::uint16_t(value);
    return *this;
}

ExoLogWriter& ExoLogWriter::operator<<(int value)
{
    if (m_line)
        *m_line << value;
    return *this;
}

ExoLogWriter& ExoLogWriter::operator<<(unsigned int value)
{
    if (m_line)
        *m_line << value;
    return *this;
}

ExoLogWriter& ExoLogWriter::operator<<(unsigned long value)
{
    if (m_line)
        *m_line << value;
    return *this;
}

ExoLogWriter& ExoLogWriter::operator<<(float value)
{
    if (m_line)
        *m_line << value;
    return *this;
}

} // namespace Kestrune::Core
