#pragma once

#include <QString>
#include <QtGlobal>

namespace Kestrune::Core {

// Why a preset file could not be written or read. The numbers never change.
enum class FileProgressError : int
{
    UnableToOpenFile = 0,
    InvalidFileFormat = 1,
    // Some presets were written or imported and others left out; what was done stays.
    PresetsLeftOut = 2,
    // The file was opened but the presets could not be written into it in full.
    UnableToWriteFile = 3,
};

// Follows the reading or writing of one file, for a progress bar and an error text.
class IFileProgressNotifier
{
public:
    virtual ~IFileProgressNotifier() = default;

    virtual void started() = 0;
    virtual void finished() = 0;
    // A percentage, 0 to 99.
    virtual void progress(quint8 percent) = 0;
    // The detail says, in the user's words, what went wrong: the system's reason, or how many
    // presets were done and how many left out.
    virtual void error(FileProgressError error, const QString& detail) = 0;
};

} // namespace Kestrune::Core
