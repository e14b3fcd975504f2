#pragma once

#include "common/ILogger.h"

#include <QObject>

namespace Common {

// Writes to Qt's message output: info as debug, warning as warning, fatal as critical
// (never aborts the program).
class SimpleLogger : public QObject, public ILogger
{
public:
    explicit SimpleLogger(QObject* parent = nullptr);

    bool enabled() const override;
    void info(const QString& message) override;
    void warning(const QString& message) override;
    void fatal(const QString& message) override;
};

} // namespace Common
