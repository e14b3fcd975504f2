import QtQuick 2.5

// The rounded square behind a button's icon: a border in the colour and a darker fill,
// darker still when dimmed.
Rectangle {
    property color bgColor
    property bool dimmed: false
    property int thickness: 2
    property real cornerRadius: metrics.stripMargin

    radius: cornerRadius
    border.width: thickness
    border.color: bgColor
    color: Qt.darker(bgColor, dimmed ? 1.5 : 1.2)

    Behavior on bgColor {
        ColorAnimation { duration: metrics.fastTime }
    }
}
