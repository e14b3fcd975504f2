#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace Kestrune {
namespace Database {

// What a stop had to give up: the changes the working file never took (another program held
// its lock past the wait allowed, or it could not be written), noted in a small file beside
// it as the program ends, so that the next start can tell the user instead of only the log.
// The note is written in one rename (never found cut short) and read and removed by the next
// start; a note that is not a small regular file of the program's own making is removed
// unread, with a log line.
class LostChangesNote
{
public:
    static constexpr const char* FileName = ".autosave.lost-changes";
    // A note is a few lines: anything larger is no note of the program's.
    static constexpr qint64 MaxBytes = 16 * 1024;

    struct Loss
    {
        // The statements given up.
        int count = 0;
        // When they were given up.
        QDateTime time;
        // Why the file did not take them, as logged.
        QString reason;
    };

    // The note's place beside the working file.
    static QString pathBeside(const QString& workingFile);
    // Writes the note in place of any older one. False, logged, when it cannot be written.
    static bool write(const QString& workingFile, const Loss& loss);
    // Reads the note and removes it; none when there is none or it was not readable as one.
    static std::optional<Loss> take(const QString& workingFile);
};

} // namespace Database
} // namespace Kestrune
