/*
 * Passes log texts to Qt's message functions, one severity for each method, with debug texts
 * filtered by the settings.
 */
#include "worksurface/logging/Logger.h"

#include "worksurface/surface/ISettings.h"

#include <QDebug>

namespace Kestrune::Worksurface {

Logger::Logger(std::shared_ptr<ISettings> settings)
    : m_settings(std::move(settings))
{
}

void Logger::debug(const QString& text) const
{
    // The setting is asked at each call, so a change holds from the next text on; without
    // settings, debug texts are dropped.
    if (m_settings && m_settings->debugEnabled())
        qDebug("%s", text.toLocal8Bit().constData());
}

void Logger::info(const QString& text) const
{
    qInfo("%s", text.toLocal8Bit().constData());
}

void Logger::warning(const QString& text) const
{
    qWarning("%s", text.toLocal8Bit().constData());
}

void Logger::error(const QString& text) const
{
    qCritical("%s", text.toLocal8Bit().constData());
}

} // namespace Kestrune::Worksurface
