/*
 * Filters and prints the log lines of the expansion cards. A caller asks enabled() first, which
 * weighs the line's level against the console setting, and then hands the finished text to log(),
 * which picks the Qt severity and adds the slot prefix.
 */
#include "core/exo/ExoLogger.h"

#include "core/console/IConsoleSettings.h"

#include <QByteArray>
#include <QDebug>
#include <QMessageLogger>
#include <QString>

namespace Kestrune::Core {

namespace {
using Quorvel::EXO::LogLevel;
using Kestrune::Engine::LoggingLevel;

// The name of Qt's own default category, so filter rules for that category apply to these lines
// too.
constexpr const char* MessageCategory = "default";
}

ExoLogger::ExoLogger(std::shared_ptr<IConsoleSettings> consoleSettings)
    : m_consoleSettings(std::move(consoleSettings))
{
}

// Without settings the console level counts as Info, so Info lines pass and Debug lines do not. At
// Warning the Info lines stop as well, while warnings and errors still pass.
bool ExoLogger::enabled(LogLevel level) const
{
    // Read on every question, so a level chosen in the preferences applies at once.
    const LoggingLevel console = m_consoleSettings ? m_consoleSettings->exoLoggingLevel() : LoggingLevel::Info;
    switch (std::uint32_t(level)) {
    case std::uint32_t(LogLevel::Trace):
        return false;
    case std::uint32_t(LogLevel::Debug):
        return std::int32_t(console) <= std::int32_t(LoggingLevel::Debug);
    case std::uint32_t(LogLevel::Info):
        return std::int32_t(console) < std::int32_t(LoggingLevel::Warning);
    default:
        return true;
    }
}

void ExoLogger::log(LogLevel level, std::uint8_t slot, const std::string& text)
{
    const std::uint32_t code = std::uint32_t(level);
    if (code > std::uint32_t(LogLevel::Error))
        return;

    // Slot 3 gives "EXO 3"; QDebug puts a space between it and the text.
    const QByteArray prefix = QByteArray("EXO ") + QByteArray::number(slot);
    const QMessageLogger logger(nullptr, 0, nullptr, MessageCategory);
    // The message goes out when this object is destroyed at the end of the function.
    QDebug line = code == std::uint32_t(LogLevel::Error)     ? logger.critical()
                  : code == std::uint32_t(LogLevel::Warning) ? logger.warning()
                                                              : logger.debug();
    line.noquote() << QString::fromUtf8(prefix) << QString::fromUtf8(text.data(), int(text.size()));
}

} // namespace Kestrune::Core
