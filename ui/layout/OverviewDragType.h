#pragma once

#include <QObject>

namespace UserInterface {

// Where a strip dragged in the console overview comes from.
class OverviewDragType : public QObject
{
    Q_OBJECT

public:
    enum OverviewDragTypeEnum
    {
        DragFromBank = 0,
        DragFromUnused = 1,
        DragFromDashboard = 2
    };
    Q_ENUM(OverviewDragTypeEnum)

    using QObject::QObject;
};

} // namespace UserInterface
