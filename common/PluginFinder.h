#pragma once

#include <QString>

#include <vector>

namespace Kestrune::Common {

class PluginFinder
{
public:
    // "core_*" gives the file pattern "libcore_*.dylib".
    static QString addPluginExtension(const QString& name);

    // Absolute paths of the files matching the pattern in the subdirectories of the
    // directory; each plug-in lives in a folder of its own, so files lying directly in
    // the directory are not plug-ins.
    static std::vector<QString> findAllPlugins(const QString& directory, const QString& pattern);
};

} // namespace Kestrune::Common
