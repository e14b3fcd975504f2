/*
 * Passes the surface settings through to ISettings and adds change signals for the scene. Getters
 * read the shared settings at the time of the call, and setters store a value and signal only when
 * it differs. A value changed directly in ISettings is therefore read correctly here but raises no
 * signal.
 */
#include "worksurface/surface/SurfaceSettings.h"

#include "worksurface/surface/ISettings.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace Kestrune::Worksurface {

// The conversions below cast between the enums by number, so both must number their values alike.
// A value added to one needs the same number in the other.
static_assert(int(SurfaceSettings::Software) == int(Kestrune::Worksurface::SurfaceType::Software));
static_assert(int(SurfaceSettings::M60) == int(Kestrune::Worksurface::SurfaceMode::M60));

SurfaceSettings::SurfaceSettings(std::shared_ptr<ISettings> settings, QObject* parent)
    : QObject(parent)
    , m_settings(std::move(settings))
{
}

SurfaceSettings::SurfaceType SurfaceSettings::type() const
{
    return SurfaceType(m_settings->type());
}

void SurfaceSettings::setType(SurfaceType type)
{
    // Storing an equal value would signal a change that did not happen. The parameter hides
    // nothing but its own name, yet this-> keeps the comparison clearly on the stored type.
    if (type == this->type())
        return;
    m_settings->setType(Kestrune::Worksurface::SurfaceType(type));
    emit typeChanged();
}

SurfaceSettings::SurfaceMode SurfaceSettings::mode() const
{
    return SurfaceMode(m_settings->mode());
}

void SurfaceSettings::setMode(SurfaceMode mode)
{
    if (mode == this->mode())
        return;
    m_settings->setMode(Kestrune::Worksurface::SurfaceMode(mode));
    // The signals follow the store, so a handler that reads back sees the new mode. The master
    // section index and section count depend on the mode and are announced with it.
    emit modeChanged();
    emit masterSectionIndexChanged();
    emit sectionCountChanged();
}

bool SurfaceSettings::debugEnabled() const
{
    return m_settings->debugEnabled();
}

void SurfaceSettings::setDebugEnabled(bool enabled)
{
    if (enabled == debugEnabled())
        return;
    m_settings->setDebugEnabled(enabled);
    emit debugEnabledChanged();
}

quint8 SurfaceSettings::sectionCount() const
{
    return m_settings->sectionCount();
}

quint8 SurfaceSettings::stripCount() const
{
    return m_settings->stripCount();
}

quint8 SurfaceSettings::masterStripCount() const
{
    return m_settings->masterStripCount();
}

quint8 SurfaceSettings::masterSectionIndex() const
{
    return m_settings->masterSectionIndex();
}

void SurfaceSettings::enumerateUpdatePaths() const
{
    // The first path lies in the user's home directory, the second in the Qt resources built into
    // the program.
    const QStringList paths{QDir::homePath() + "/.firmware/worksurface.bin", ":/firmware/worksurface.bin"};
    for (const QString& path : paths)
        qDebug() << "Path:" << path << " --> Exists:" << (QFileInfo::exists(path) ? "true" : "false");
}

} // namespace Kestrune::Worksurface
