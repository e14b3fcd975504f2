#pragma once

#include "core/console/HardwarePlatform.h"

#include <QObject>
#include <QUrl>

// File helpers for the scene; views create their own ("FileUtil" in "kestrune" 1.0).
class FileUtil : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // True only for a local-file URL whose file or folder exists.
    Q_INVOKABLE bool fileExists(const QUrl& url) const;

    // Flushes the file-system buffers to the storage medium on a console, so that a
    // session saved just before switching off survives; nothing to do on a desktop.
    static void sync();
    // Whether a flush is done on that platform; it is done in this process, never by a
    // command.
    static bool syncFor(Kestrune::Core::HardwarePlatform platform);
};
