#pragma once

#include <QtGlobal>

namespace Kestrune::Core {

// Why a preset file could not be written or read. The numbers never change.
enum class FileProgressError : int
{
    UnableToOpenFile = 0,
    InvalidFileFormat = 1,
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
    virtual void error(FileProgressError error) = 0;
};

} // namespace Kestrune::Core
