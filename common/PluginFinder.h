#pragma once

#include <QString>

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
    // the directory are not plug-ins.
    static std::vector<QString> findAllPlugins(const QString& directory, const QString& pattern);

    // Why the loader's file is no plug-in of the interface `iid`, read from the plug-in's
    // metadata without loading the library, so that nothing of another kind of plug-in
    // runs; empty when it is one.
    static QString interfaceMismatch(const QPluginLoader& loader, const char* iid);

    // Loads the library and gives its root object as the interface `iid` (what qt_metacast
    // gives for it), or null with the reason in failure: the library does not load, makes no
    // root object, or its root object does not implement the interface its metadata names.
    static void* loadInterface(QPluginLoader& loader, const char* iid, QString& failure);

    // Why the file may not even be read as a library: empty for a regular file of a size a
    // plug-in can have. Qt maps and searches a library's whole file for its metadata as soon
    // as a loader is given it, and reports a file that is no regular one only as a library
    // "not found", without its name.
    static QString unreadableLibrary(const QString& path);
};

} // namespace Kestrune::Common
