#pragma once

#include "core/console/HardwarePlatform.h"

#include <QObject>
#include <QString>
#include <QUrl>

// File helpers for the scene; views create their own ("FileUtil" in "kestrune" 1.0).
class FileUtil : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // True only for a local-file URL whose file or folder exists.
    Q_INVOKABLE bool fileExists(const QUrl& url) const;

    // The folder a file dialog opens in for a place: the folder itself, or the folder of a
    // file (which may be gone); when the place is empty or its folder is gone, the documents
    // folder, or the home folder when there is none, where session files are kept aside. Never
    // the program's working directory.
    Q_INVOKABLE QUrl startFolderFor(const QUrl& place) const;
    // The folder of the working session file.
    Q_INVOKABLE QString workingFolder() const;
    // Why no new file can be made in the folder, in the system's words; empty when one can.
    // Leaves nothing behind.
    Q_INVOKABLE QString writeFailure(const QString& folder) const;

    // Flushes the file-system buffers to the storage medium on a console, so that a
    // session saved just before switching off survives; nothing to do on a desktop.
    static void sync();
    // Whether a flush is done on that platform; it is done in this process, never by a
    // command.
    static bool syncFor(Kestrune::Core::HardwarePlatform platform);
};
