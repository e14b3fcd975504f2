import QtQuick 2.15
import Quorvel.Components 2.0

// The frame of an effect's parameter page inside the effect view: the page colours the view
// when it becomes active and puts its rotary column back to the primary functions when the
// view is cached.
Item {
    id: page

    // The effect slot.
    property QtObject effectObject: null
    // The effect view's status and the view itself, handed in by the view.
    property int viewStatus: ViewStatus.Created
    property QtObject view: null
    property color pageColor: colors.fxMenu
    property Item rotaryColumn: null
    // The slot holds an effect of any kind.
    readonly property bool hasEffect: effectObject !== null && effectObject.currentEffect !== null

    function statusChanged() {
        if (viewStatus === ViewStatus.Active && view)
            view.titleColor = pageColor;
        else if (viewStatus === ViewStatus.Cached && rotaryColumn)
            rotaryColumn.resetControlsToPrimary();
    }

    onViewStatusChanged: statusChanged()
    onViewChanged: statusChanged()
}
