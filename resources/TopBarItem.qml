import QtQuick 2.15

// An entry of the top bar: a coloured face with separator lines on both edges.
MouseArea {
    id: item

    property color bgColor: colors.menuButtonOff
    property color pressedBgColor: Qt.darker(bgColor, 1.5)
    property color highlightColor: colors.menuButtonOn
    property color pressedHighlightColor: Qt.darker(highlightColor, 1.5)
    property bool highlightEnabled: false
    property int bottomMargin: 4
    property bool active: true

    Rectangle {
        objectName: "topBarFill"
        anchors.fill: parent
        anchors.bottomMargin: item.bottomMargin
        color: {
            if (!item.active)
                return colors.mediumGrey;
            if (item.highlightEnabled)
                return item.pressed ? item.pressedHighlightColor : item.highlightColor;
            return item.pressed ? item.pressedBgColor : item.bgColor;
        }
    }

    Rectangle {
        objectName: "topBarLeftSeparator"
        width: metrics.marginExtraSmall
        height: parent.height
        x: -width / 2
        color: colors.background
    }

    Rectangle {
        objectName: "topBarRightSeparator"
        width: metrics.marginExtraSmall
        height: parent.height
        x: parent.width - width / 2
        color: colors.background
    }
}
