#include "common/SimpleLogger.h"

#include <QtGlobal>

namespace Common {

SimpleLogger::SimpleLogger(QObject* parent)
    : QObject(parent)
{
}

bool SimpleLogger::enabled() const
{
    return true;
}

// "%s" keeps the message verbatim: no quoting, and a "%" in it is not a format.
void SimpleLogger::info(const QString& message)
{
    qDebug("%s", message.toLocal8Bit().constData());
}

void SimpleLogger::warning(const QString& message)
{
    qWarning("%s", message.toLocal8Bit().constData());
}

void SimpleLogger::fatal(const QString& message)
{
    qCritical("%s", message.toLocal8Bit().constData());
}

} // namespace Common
