#include "common/PluginFinder.h"

#include <QDir>
#include <QFileInfo>

namespace Kestrune::Common {

QString PluginFinder::addPluginExtension(const QString& name)
{
    return QStringLiteral("%1%2%3").arg(QStringLiteral("lib"), name, QStringLiteral(".dylib"));
}

std::vector<QString> PluginFinder::findAllPlugins(const QString& directory, const QString& pattern)
{
    std::vector<QString> plugins;
    const QDir root(directory);
    if (!root.exists())
        return plugins;

    const QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& folder : folders) {
        const QDir pluginFolder(root.absolutePath() + QDir::separator() + folder);
        const QFileInfoList files =
            pluginFolder.entryInfoList(QStringList{pattern}, QDir::Files, QDir::Unsorted);
        for (const QFileInfo& file : files)
            plugins.push_back(file.absoluteFilePath());
    }
    return plugins;
}

} // namespace Kestrune::Common
