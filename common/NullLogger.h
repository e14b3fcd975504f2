/*
 * Logger that discards its messages, for code that needs an ILogger but no output.
 */
#pragma once

#include "common/ILogger.h"

namespace Common {

class NullLogger : public ILogger
{
public:
    bool enabled() const override;
    void info(const QString& message) override;
    void warning(const QString& message) override;
    void fatal(const QString& message) override;
};

} // namespace Common
