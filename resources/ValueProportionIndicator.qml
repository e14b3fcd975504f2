import QtQuick 2.15

// A bar filled from the left in proportion to a value within its range.
Rectangle {
    id: indicator

    property real value
    property real minValue: 0
    property real maxValue: 100
    property color fillColor: colors.lightText
    property color backgroundColor: colors.channelDarkBg

    color: backgroundColor

    Rectangle {
        objectName: "valueProportionFill"
        height: parent.height
        width: indicator.width - (indicator.maxValue - indicator.value)
               / (indicator.maxValue - indicator.minValue) * indicator.width
        color: indicator.fillColor
    }
}
