#pragma once

#include <QObject>

// Where a view is in its life on the view stack, as in ViewStatus.Active.
class ViewStatus
{
    Q_GADGET

public:
    enum _ViewStatus
    {
        Created = 0,
        Activating = 1,
        Active = 2,
        Inactivating = 3,
        Overlapped = 4,
        Hidden = 5,
        Cached = 6
    };
    Q_ENUM(_ViewStatus)
};
