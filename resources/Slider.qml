import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// A horizontal or vertical slider over sliderMinValue..sliderMaxValue. The handle travels
// along the groove between the two end margins; vertical sliders have their minimum at the
// bottom. Items declared inside the slider lie over its background.
Item {
    id: slider

    property real value
    property real sliderMinValue: 0
    property real sliderMaxValue: 100
    property real valueLabel: value
    property int unit: Unit.None
    property int valuePrecision: -1
    property real dbValueInfLimit: -90
    property int labelPosition: Kestrune.Up
    property int labelCenterOffset: 0
    property int orientation: Qt.Horizontal
    property bool highlight: false
    property int handleSize: metrics.controlSizeMedium
    property int valueTextSize: metrics.fontSizeLarge
    property int unitTextSize: metrics.fontSizeMedium
    property int grooveEndMarginLow: metrics.controlSizeMedium
    property int grooveEndMarginHigh: metrics.controlSizeMedium
    property int grooveCenterOffset: 0
    property Component handleComponent: defaultHandle
    property color grooveFillColor: colors.lightText
    property color grooveBackgroundColor: colors.controlBg
    property color backgroundColor: pressed || highlight ? colors.mediumGrey : colors.channelDarkBg
    property string minValueText
    property string maxValueText
    property string title
    readonly property bool pressed: dragArea.pressed

    signal released()

    default property alias content: contentArea.data

    readonly property bool vertical: orientation === Qt.Vertical
    readonly property real grooveLength: (vertical ? height : width) - grooveEndMarginLow
                                         - grooveEndMarginHigh
    readonly property real handleTravel: grooveLength - handleSize
    readonly property real fraction: (value - sliderMinValue) / (sliderMaxValue - sliderMinValue)

    // Where the handle rests for the value, along the groove and across it.
    readonly property real restingPosition: vertical
                                            ? grooveEndMarginHigh + (1 - fraction) * handleTravel
                                            : grooveEndMarginLow + fraction * handleTravel
    readonly property real crossPosition: (vertical ? width : height) / 2 + grooveCenterOffset
                                          - handleSize / 2

    Rectangle {
        objectName: "sliderBackground"
        anchors.fill: parent
        color: slider.backgroundColor
    }

    Item {
        id: contentArea
        anchors.fill: parent
    }

    Rectangle {
        id: groove
        objectName: "sliderGroove"
        readonly property int thickness: metrics.sliderSizeSmall
        x: slider.vertical ? slider.width / 2 + slider.grooveCenterOffset - thickness / 2
                           : slider.grooveEndMarginLow
        y: slider.vertical ? slider.grooveEndMarginHigh
                           : slider.height / 2 + slider.grooveCenterOffset - thickness / 2
        width: slider.vertical ? thickness : slider.grooveLength
        height: slider.vertical ? slider.grooveLength : thickness
        color: slider.grooveBackgroundColor
    }

    Rectangle {
        objectName: "sliderGrooveFill"
        readonly property real handleCentreX: handle.x + handle.width / 2
        readonly property real handleCentreY: handle.y + handle.height / 2
        x: groove.x
        y: slider.vertical ? handleCentreY : groove.y
        width: slider.vertical ? groove.width : handleCentreX - groove.x
        height: slider.vertical ? groove.y + groove.height - handleCentreY : groove.height
        color: slider.grooveFillColor
    }

    CommonText {
        objectName: "sliderMinValueText"
        text: slider.minValueText
        color: colors.darkText
        x: slider.vertical ? groove.x + (groove.width - width) / 2
                           : groove.x - width - metrics.marginSmall
        y: slider.vertical ? groove.y + groove.height + metrics.marginSmall
                           : groove.y + (groove.height - height) / 2
    }

    CommonText {
        objectName: "sliderMaxValueText"
        text: slider.maxValueText
        color: colors.darkText
        x: slider.vertical ? groove.x + (groove.width - width) / 2
                           : groove.x + groove.width + metrics.marginSmall
        y: slider.vertical ? groove.y - height - metrics.marginSmall
                           : groove.y + (groove.height - height) / 2
    }

    CommonText {
        objectName: "sliderTitle"
        text: slider.title
        anchors.horizontalCenter: groove.horizontalCenter
        y: slider.vertical ? slider.height - height
                           : groove.y + groove.height + slider.handleSize / 2 + metrics.marginSmall
    }

    Item {
        id: handle
        objectName: "sliderHandle"
        width: slider.handleSize
        height: slider.handleSize

        Loader {
            anchors.fill: parent
            sourceComponent: slider.handleComponent
        }

        onXChanged: {
            if (dragArea.pressed && !slider.vertical)
                slider.value = slider.valueAt((x - slider.grooveEndMarginLow) / slider.handleTravel);
        }
        onYChanged: {
            if (dragArea.pressed && slider.vertical)
                slider.value = slider.valueAt(1 - (y - slider.grooveEndMarginHigh) / slider.handleTravel);
        }
    }

    function valueAt(fraction) {
        return sliderMinValue + fraction * (sliderMaxValue - sliderMinValue);
    }

    Binding {
        target: handle
        property: "x"
        value: slider.vertical ? slider.crossPosition : slider.restingPosition
        when: !dragArea.pressed
        restoreMode: Binding.RestoreNone
    }

    Binding {
        target: handle
        property: "y"
        value: slider.vertical ? slider.restingPosition : slider.crossPosition
        when: !dragArea.pressed
        restoreMode: Binding.RestoreNone
    }

    MouseArea {
        id: dragArea
        anchors.fill: parent
        drag.target: handle
        drag.axis: slider.vertical ? Drag.YAxis : Drag.XAxis
        drag.threshold: 0
        drag.minimumX: slider.grooveEndMarginLow
        drag.maximumX: slider.grooveEndMarginLow + slider.handleTravel
        drag.minimumY: slider.grooveEndMarginHigh
        drag.maximumY: slider.grooveEndMarginHigh + slider.handleTravel
        onReleased: slider.released()
    }

    Component {
        id: defaultHandle

        SliderHandle {
            label: slider.valueLabel
            unit: slider.unit
            valuePrecision: slider.valuePrecision
            dbValueInfLimit: slider.dbValueInfLimit
            labelPosition: slider.labelPosition
            labelCenterOffset: slider.labelCenterOffset
            valueTextSize: slider.valueTextSize
            unitTextSize: slider.unitTextSize
            showZeroValue: true
        }
    }
}
