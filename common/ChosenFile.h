#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace Kestrune::Common {

// A file the user chose (a preset file, a session, a firmware image, a plug-in library) is
// read only when it is a regular file, after any links, of at most the size its kind can
// have. A FIFO would block the read until some other program writes to it, a device such
// as /dev/zero never ends, and a huge file would hold the thread for as long as it takes;
// none of them can hold what the program looks for. Nothing here blocks before the file is
// known to be regular, and reading gives up at a stop request. A chosen file is written
// through ReplacingFile.
class ChosenFile
{
public:
    // Why the file cannot be read: empty when it is a regular file of at most maxBytes.
    static QString refusal(const QString& path, qint64 maxBytes);

    // Opens the file for reading without ever blocking on it and checks it as `refusal` does,
    // on the very file opened. The descriptor (close-on-exec) belongs to the caller; -1 with
    // the reason when the file is refused or cannot be opened.
    static int openRegular(const QString& path, qint64 maxBytes, QString& reason);

    // Why a file that is no regular file is refused, in the same words wherever it is chosen:
    // to be read or to be written.
    static QString notRegular();

    // The whole file, read in blocks. False with the reason when it is refused, cannot be
    // read, grows past maxBytes while it is read, or the program is asked to stop meanwhile.
    static bool read(const QString& path, qint64 maxBytes, QByteArray& bytes, QString& reason);
};

} // namespace Kestrune::Common
