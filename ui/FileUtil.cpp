#include "ui/FileUtil.h"

#include <QFileInfo>

#include <unistd.h>

bool FileUtil::fileExists(const QUrl& url) const
{
    if (!url.isValid() || !url.isLocalFile())
        return false;
    return QFileInfo::exists(url.toLocalFile());
}

void FileUtil::sync()
{
    syncFor(Kestrune::Core::RunningPlatform);
}

bool FileUtil::syncFor(Kestrune::Core::HardwarePlatform platform)
{
    if (platform != Kestrune::Core::HardwarePlatform::Console)
        return false;
    ::sync();
    return true;
}
