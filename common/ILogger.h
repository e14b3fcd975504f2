/*
 * Interface for logging text at three levels and for asking whether logging is on.
 */
#pragma once

#include <QString>

namespace Common {

class ILogger
{
public:
    virtual ~ILogger() = default;
    virtual bool enabled() const = 0;
    virtual void info(const QString& message) = 0;
    virtual void warning(const QString& message) = 0;
    virtual void fatal(const QString& message) = 0;
};

} // namespace Common
