import QtQuick 2.15
import kestrune 1.0
import Kestrune.Components 1.0

// A round handle with a thin tip standing on it and the value above the tip.
Item {
    id: sliderHandle

    property color color: colors.lightText
    property real label
    property int unit: Unit.None
    property color labelBGColor: "transparent"
    property int labelPosition: Kestrune.Up
    // Kept for callers; handles no longer glow.
    property bool glow: false

    width: metrics.controlSizeMedium
    height: metrics.controlSizeMedium

    UnitFormatter {
        id: formatter
        unit: sliderHandle.unit
        value: sliderHandle.label
    }

    Rectangle {
        id: tip
        objectName: "sliderHandleTip"
        width: 6
        height: sliderHandle.height
        anchors.horizontalCenter: parent.horizontalCenter
        y: -height + metrics.marginSmall
        color: sliderHandle.color
        border.width: 2
        border.color: sliderHandle.labelBGColor
    }

    Rectangle {
        objectName: "sliderHandleCircle"
        anchors.fill: parent
        radius: width / 2
        color: sliderHandle.color
    }

    UnitLabel {
        objectName: "sliderHandleLabel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: tip.top
        anchors.bottomMargin: metrics.marginLarge
        valueText: formatter.valueString
        unitText: formatter.unitString
        valueTextSize: metrics.fontSizeLarge
        unitTextSize: metrics.fontSizeMedium
        color: colors.lightText
    }
}
