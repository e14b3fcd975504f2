/*
 * Lists candidate libraries one folder below a directory and vets a library in stages.
 * unreadableLibrary looks at the path before a loader is given it, interfaceMismatch reads the
 * loader's metadata, and loadInterface comes last because it runs the library's code. The two
 * checks return a reason, empty when the file passes.
 */
#include "common/PluginFinder.h"

#include "common/ChosenFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

namespace Kestrune::Common {

QString PluginFinder::addPluginExtension(const QString& name)
{
    // The three texts are filled in by one arg call, so a "%3" inside the name is not expanded
    // again.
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
        // QDir::Files alone would leave out FIFOs, devices and broken links; QDir::System brings
        // them in.
        const QFileInfoList files =
            pluginFolder.entryInfoList(QStringList{pattern}, QDir::Files | QDir::System, QDir::Unsorted);
        for (const QFileInfo& file : files)
            plugins.push_back(file.absoluteFilePath());
    }
    return plugins;
}

QString PluginFinder::interfaceMismatch(const QPluginLoader& loader, const char* iid)
{
    const QJsonObject metaData = loader.metaData();
    if (metaData.isEmpty()) {
        const QString error = loader.errorString();
        return QStringLiteral("The file is not a Qt plugin") + (error.isEmpty() ? QString() : QStringLiteral(": ") + error);
    }
    // Metadata without an IID entry gives an empty text here, which does not match a non-empty
    // iid.
    const QString offered = metaData.value(QStringLiteral("IID")).toString();
    if (offered == QLatin1String(iid))
        return QString();
    return QStringLiteral("The plugin offers the interface \"%1\", not \"%2\"; it was not loaded")
        .arg(offered, QLatin1String(iid));
}

void* PluginFinder::loadInterface(QPluginLoader& loader, const char* iid, QString& failure)
{
    if (!loader.load()) {
        failure = loader.errorString();
        return nullptr;
    }
    QObject* instance = loader.instance();
    if (!instance) {
        failure = QStringLiteral("The library names the interface \"%1\" but makes no plugin object")
                      .arg(QLatin1String(iid));
        return nullptr;
    }
    // qt_metacast returns the address of the interface part, which may differ from that of the
    // QObject. Cast the result straight to the interface type. It points into the loader's root
    // object, so it must not be used after the library is unloaded.
    void* implementation = instance->qt_metacast(iid);
    if (!implementation)
        failure = QStringLiteral("The plugin object (%1) does not implement the interface \"%2\" that the library names")
                      .arg(QLatin1String(instance->metaObject()->className()), QLatin1String(iid));
    return implementation;
}

QString PluginFinder::unreadableLibrary(const QString& path)
{
    const QString refusal = ChosenFile::refusal(path, MaxLibraryBytes);
    return refusal.isEmpty() ? refusal : QStringLiteral("The file is not read: ") + refusal;
}

} // namespace Kestrune::Common
