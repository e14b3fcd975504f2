#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

class QTemporaryDir;

namespace Kestrune::Common {

// A library file (a plug-in) copied, through the very descriptor that was checked, into a
// folder only this user can enter, so that it can be loaded by a name nobody else can
// swap. Qt's plug-in loader opens a library by name, and resolves any link first, even
// /proc/self/fd/<n>: a FIFO renamed over the plug-in's own name between a check and that
// open would hold the loading thread for ever. The copy and its folder go with the object;
// a library loaded from the copy stays mapped.
class PrivateLibraryCopy
{
public:
    PrivateLibraryCopy(const QString& path, qint64 maxBytes);
    ~PrivateLibraryCopy();

    PrivateLibraryCopy(const PrivateLibraryCopy&) = delete;
    PrivateLibraryCopy& operator=(const PrivateLibraryCopy&) = delete;

    // The copy, under the original's file name; empty when there is none.
    QString path() const { return m_path; }
    // Why there is no copy: the file is refused (no regular file, too large), cannot be
    // read, or the private folder cannot be made or written.
    QString failure() const { return m_failure; }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
    QString m_failure;
};

} // namespace Kestrune::Common
