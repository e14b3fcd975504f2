import QtQuick 2.5
import QtQuick.Controls 1.4
import Quorvel.Components 1.0

// The frame of every page of the scene. The view stack shows it and reads its mode and
// status; the full-size mouse area keeps presses, clicks and releases from the items below.
FocusScope {
    id: view

    property int viewMode: ViewMode.Floating
    property int viewStatus: ViewStatus.Created
    property int floatingViewBottomMargin: 0
    property color titleColor: "transparent"
    property string title: ""
    property string subtitle: ""
    property alias backgroundColor: background.color
    property alias backgroundOpacity: background.opacity
    property alias backgroundMouseAreaEnabled: blocker.enabled
    property Component titleItem
    property list<Action> topBarActions
    property QtObject rotaryEventHandler: view

    signal closeView()
    signal closeViewObject(var view)

    visible: false
    onCloseView: closeViewObject(view)

    Rectangle {
        id: background
        objectName: "viewBackground"
        anchors.fill: parent
        color: colors.background
    }

    MouseArea {
        id: blocker
        objectName: "viewBlocker"
        anchors.fill: parent
        onPressed: mouse.accepted = true
        onReleased: mouse.accepted = true
        onClicked: mouse.accepted = true
        onPressAndHold: mouse.accepted = true
        // Wheels pass through unless Control is held (Control and wheel zoom the view).
        onWheel: wheel.accepted = (wheel.modifiers & Qt.ControlModifier) !== 0
    }
}
