import QtQuick 2.15

// Stand-in: a rounded box with a border in its colour and a darker fill.
Rectangle {
    id: background

    property color bgColor: colors.lightGrey
    property bool dimmed: false

    radius: metrics.stripMargin
    border.width: 2
    border.color: bgColor
    color: Qt.darker(bgColor, dimmed ? 1.5 : 1.2)

    Behavior on color { ColorAnimation { duration: metrics.fastTime } }
}
