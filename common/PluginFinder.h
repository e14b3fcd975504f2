#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

class QPluginLoader;

namespace Kestrune::Common {

class PluginFinder
{
public:
    // "core_*" gives the file pattern "libcore_*.dylib".
    static QString addPluginExtension(const QString& name);

    // Absolute paths of the files matching the pattern in the subdirectories of the
    // directory; each plug-in lives in a folder of its own, so files lying directly in
    // the directory are not plug-ins. Every entry of a matching name that is not a folder
    // is listed, a FIFO, a device or a link that leads nowhere (or in a loop) too, so that
    // the load report names it with the reason it is not loaded.
    static std::vector<QString> findAllPlugins(const QString& directory, const QString& pattern);

    // Why the loader's file is no plug-in of the interface `iid`, read from the plug-in's
    // metadata without loading the library, so that nothing of another kind of plug-in
    // runs; empty when it is one.
    static QString interfaceMismatch(const QPluginLoader& loader, const char* iid);

    // Loads the library and gives its root object as the interface `iid` (what qt_metacast
    // gives for it), or null with the reason in failure: the library does not load, makes no
    // root object, or its root object does not implement the interface its metadata names.
    static void* loadInterface(QPluginLoader& loader, const char* iid, QString& failure);

    // Why the file may not even be given to the plug-in loader: empty for a regular file of a
    // size a plug-in can have. Qt maps and searches a library's whole file for its metadata as
    // soon as a loader is given it; a FIFO would hold the loading thread until something
    // writes to it, and a device or a huge file for as long as it takes. Checked without
    // opening the file. The library is then loaded from its own path, so that it finds the
    // libraries it brings beside it (a run path of $ORIGIN), loads where the temporary folder
    // may hold nothing that runs, and nothing of it is written anywhere else. Whoever could
    // put a FIFO in its place after the check could as well put any plug-in there.
    static QString unreadableLibrary(const QString& path);

    // Far more than any plug-in library.
    static constexpr qint64 MaxLibraryBytes = 256 * 1024 * 1024;
};

} // namespace Kestrune::Common
