import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls

// A button face of one colour that dims while held and fades when disabled; it can be
// checkable and take part in an exclusive group.
Item {
    id: button

    property color color: "transparent"
    property alias border: fill.border
    property alias radius: fill.radius
    property alias propagateComposedEvents: mouseArea.propagateComposedEvents
    property bool checkable: false
    property bool checked: false
    property Controls.ExclusiveGroup exclusiveGroup: null
    readonly property bool containsPress: mouseArea.containsPress

    signal clicked(var mouse)
    signal pressed(var mouse)
    signal released(var mouse)

    onExclusiveGroupChanged: {
        if (exclusiveGroup)
            exclusiveGroup.bindCheckable(button);
    }

    Rectangle {
        id: fill
        objectName: "pressButtonFill"
        anchors.fill: parent
        color: button.color
        opacity: !button.enabled ? 0.3 : mouseArea.pressed ? 0.7 : 1
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onClicked: {
            if (button.checkable)
                button.checked = !button.checked;
            button.clicked(mouse);
        }
        onPressed: button.pressed(mouse)
        onPressAndHold: button.pressed(mouse)
        onReleased: button.released(mouse)
    }
}
