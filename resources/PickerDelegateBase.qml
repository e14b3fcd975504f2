import QtQuick 2.15

// One position of a picker: the item drawn by `delegateComponent`, darkened while it cannot
// be picked (or while it belongs to the starting selection and that is highlighted) and framed
// in white while picked; the frame's top edge takes the gang colour when one is given.
Item {
    id: delegate

    property bool picked: false
    property bool selected: false
    property bool highlightActive: false
    property bool excluded: false
    property bool preSelected: false
    readonly property alias containsMouse: mouseArea.containsMouse
    property Component delegateComponent
    readonly property alias contentItem: loader.item
    property color gangColor: "transparent"
    property bool showGangEdge: true
    // Whether wheel turns over the position are handed on through `wheel`.
    property bool passWheel: true

    signal clicked()
    signal pressed()
    signal canceled()
    signal wheel(var wheel)

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: delegate.delegateComponent
    }

    Rectangle {
        objectName: "pickerOverlay"
        anchors.fill: parent
        color: "black"
        opacity: delegate.excluded ? 0.6 : (delegate.preSelected && delegate.highlightActive ? 0.3 : 0)
        visible: opacity > 0
    }

    Rectangle {
        objectName: "pickerFrame"
        anchors.fill: parent
        color: "transparent"
        border.color: "white"
        border.width: 2
        visible: delegate.picked

        Rectangle {
            objectName: "pickerGangEdge"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: parent.border.width * 2
            color: delegate.gangColor
            visible: delegate.showGangEdge && delegate.gangColor.a > 0
        }
    }

    MouseArea {
        id: mouseArea
        objectName: "pickerMouseArea"
        anchors.fill: parent
        hoverEnabled: true
        onClicked: delegate.clicked()
        onPressed: delegate.pressed()
        onCanceled: delegate.canceled()
        onWheel: {
            if (delegate.passWheel)
                delegate.wheel(wheel);
        }
    }
}
