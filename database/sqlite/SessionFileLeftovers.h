#pragma once

#include <QString>
#include <QStringList>

namespace Kestrune {
namespace Database {

// What a run stopped by force (a kill, a power cut) left beside the working file, cleared at
// the next start before the working file is opened or moved. Only the program's own
// temporary names are looked at, and none that a living run still holds:
// - a session being written that was never finished (a copy of a chosen file, a save) is
//   removed: its source is still where it was;
// - a second name of the working file itself is removed: only a name goes;
// - a second name of the previous working file, kept while a loaded file took its place,
//   holds the session the user had before that load: it is kept under a visible name that
//   says so, and logged.
// A move aside of the working file or such a kept session that a stop left half done is
// undone first, so nothing is kept twice and no journal is parted from its file.
class SessionFileLeftovers
{
public:
    // The previous session's kept name, followed by the time it was kept.
    static const char* const BeforeLoadName;

    // Returns where previous sessions were kept.
    static QStringList clear(const QString& workingFile);
};

} // namespace Database
} // namespace Kestrune
