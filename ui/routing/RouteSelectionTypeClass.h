#pragma once

#include <QObject>

namespace Kestrune::UI {

// The kinds of route the routing view edits. For the receiving kinds the channel socket is
// the receiver and the socket picked on a device the sender; for the sending kinds the other
// way round.
class RouteSelectionTypeClass : public QObject
{
    Q_OBJECT

public:
    enum RouteSelectionType
    {
        NoRoute = 0,
        InputRoute = 1,
        OutputRoute = 2,
        PreInsertSendRoute = 3,
        PreInsertReturnRoute = 4,
        RecordingInsertSendRoute = 5,
        RecordingInsertReturnRoute = 6,
        PostInsertSendRoute = 7,
        PostInsertReturnRoute = 8,
        MatrixInputRoute = 9,
        SideChainRoute = 10
    };
    Q_ENUM(RouteSelectionType)
};

} // namespace Kestrune::UI
