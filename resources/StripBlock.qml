import QtQuick 2.15

// The clickable background of a channel-strip section, coloured from a list of shades.
// Wheel events go through to the list behind it.
MouseArea {
    id: block

    property var shades: []
    property int shade: 2
    property color fillColor: shadeAt(shade)
    property color overrideColor: "transparent"
    property bool showOverrideColor: false
    property bool active: false
    property bool selected: false
    property alias radius: background.radius
    readonly property color currentColor: {
        if (pressed)
            return shadeAt(0);
        if (showOverrideColor)
            return overrideColor;
        if (active)
            return shadeAt(shade - 1);
        if (selected)
            return shadeAt(0);
        return fillColor;
    }
    readonly property alias border: background.border

    // A shade the list does not have draws nothing.
    function shadeAt(index) {
        return index >= 0 && index < shades.length ? shades[index] : "transparent";
    }

    acceptedButtons: Qt.LeftButton | Qt.RightButton

    onWheel: wheel.accepted = false

    Rectangle {
        id: background
        objectName: "stripBlockBackground"
        anchors.fill: parent
        color: block.currentColor
    }
}
