#pragma once

#include <QtGlobal>

namespace Kestrune::Worksurface {

class UpdateMessage;

// Why a firmware update ended early.
enum class UpdateError : quint8
{
    // Image missing, not openable or not readable.
    FileError = 0,
    RetriesExhausted = 1,
    // The section answered with an error status.
    TargetError = 2,
};

// The section connection as the firmware updater sees it.
class ISectionUpdaterListener
{
public:
    virtual ~ISectionUpdaterListener() = default;

    virtual void updatingChanged() = 0;
    virtual void updateProcessChanged(quint8 percent) = 0;
    // Written to the link at once.
    virtual void deliverMessage(const UpdateMessage& message) = 0;
    virtual void updateError(UpdateError error) = 0;
};

} // namespace Kestrune::Worksurface
