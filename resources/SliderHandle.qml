import QtQuick 2.15
import kestrune 1.0
import Kestrune.Components 1.0

// The round handle of a slider with its value and unit beside it.
Item {
    id: sliderHandle

    property color color: colors.lightText
    property real label
    property string labelPrefix
    property int unit: Unit.None
    property int valuePrecision: -1
    property real dbValueInfLimit: -90
    property bool showZeroValue: true
    property int valueTextSize: metrics.fontSizeLarge
    property int unitTextSize: metrics.fontSizeMedium
    property color labelBGColor: "transparent"
    property int labelPosition: Kestrune.Left
    property int labelCenterOffset: 0
    // Kept for callers; handles no longer glow.
    property bool glow: false

    width: 30
    height: 30

    UnitFormatter {
        id: formatter
        unit: sliderHandle.unit
        value: sliderHandle.label
        valuePrecision: sliderHandle.valuePrecision
        dbInfLimit: sliderHandle.dbValueInfLimit
        showZeroValue: sliderHandle.showZeroValue
    }

    Rectangle {
        objectName: "sliderHandleCircle"
        anchors.fill: parent
        radius: width / 2
        color: sliderHandle.color
    }

    Rectangle {
        objectName: "sliderHandleLabelBackground"
        anchors.centerIn: valueLabel
        width: valueLabel.width + 5
        height: valueLabel.height + 5
        color: sliderHandle.labelBGColor
    }

    UnitLabel {
        id: valueLabel
        objectName: "sliderHandleLabel"
        prefixText: sliderHandle.labelPrefix
        valueText: formatter.valueString
        unitText: formatter.unitString
        valueTextSize: sliderHandle.valueTextSize
        unitTextSize: sliderHandle.unitTextSize
        color: colors.lightText

        x: {
            switch (sliderHandle.labelPosition) {
            case Kestrune.Left:
                return -width - metrics.marginSmall;
            case Kestrune.Right:
                return sliderHandle.width + metrics.marginSmall;
            default:
                return (sliderHandle.width - width) / 2 + sliderHandle.labelCenterOffset;
            }
        }
        y: {
            switch (sliderHandle.labelPosition) {
            case Kestrune.Up:
                return -height - metrics.marginSmall;
            case Kestrune.Down:
                return sliderHandle.height + metrics.marginSmall;
            default:
                return (sliderHandle.height - height) / 2 + sliderHandle.labelCenterOffset;
            }
        }
    }
}
