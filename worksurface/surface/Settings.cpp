#include "worksurface/surface/Settings.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace Kestrune::Worksurface {

quint8 Settings::sectionCount() const
{
    switch (m_mode) {
    case SurfaceMode::M40:
        return 2;
    case SurfaceMode::M60:
        return 3;
    default:
        return 0;
    }
}

quint8 Settings::masterSectionIndex() const
{
    switch (m_mode) {
    case SurfaceMode::M40:
        return 1;
    case SurfaceMode::M60:
        return 2;
    default:
        return NoSection;
    }
}

QString Settings::serialPortName(quint8 sectionIndex) const
{
    switch (m_mode) {
    case SurfaceMode::M40:
        switch (sectionIndex) {
        case 0:
            return QStringLiteral("/dev/ttymxc1");
        case 1:
            return QStringLiteral("/dev/ttymxc2");
        default:
            return {};
        }
    case SurfaceMode::M60:
        switch (sectionIndex) {
        case 1:
            return QStringLiteral("/dev/ttymxc1");
        case 2:
            return QStringLiteral("/dev/ttymxc2");
        default:
            return QStringLiteral("/dev/ttymxc0");
        }
    default:
        return {};
    }
}

QString Settings::updateBinaryFileName() const
{
    const QFileInfo home(QDir::homePath() + QStringLiteral("/.firmware/worksurface.bin"));
    // Only a regular file of a size an image can have is read: a FIFO or a device there
    // would hold the surface's thread for as long as nobody writes to it, or for ever.
    if (home.isFile() && home.size() <= MaxUpdateImageBytes)
        return home.absoluteFilePath();
    if (home.exists())
        qWarning().noquote() << "Surface firmware file" << home.absoluteFilePath()
                             << "is not used: it is not a regular file of at most" << MaxUpdateImageBytes << "bytes";
    const QFileInfo builtIn(QStringLiteral(":/firmware/worksurface.bin"));
    if (builtIn.exists())
        return builtIn.absoluteFilePath();
    return {};
}

} // namespace Kestrune::Worksurface
