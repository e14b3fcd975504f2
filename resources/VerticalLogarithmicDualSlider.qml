import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0

// A vertical range slider on a logarithmic scale: the maximum at the top, the minimum at
// the bottom. The handles keep a handle height and a margin between them; the centre area
// between their hit areas drags both.
Item {
    id: dual

    property double minimumValue: 20
    property double maximumValue: 20000
    property double lowValue: minimumValue
    property double highValue: maximumValue
    property real lowMargin: metrics.controlSizeMedium
    property real highMargin: metrics.controlSizeMedium
    property real grooveHeight: height - highMargin - lowMargin
    property int labelPosition: Kestrune.Left
    property color backgroundColor: anyPressed ? colors.mediumGrey : colors.channelDarkBg
    property color lowGrooveColor: colors.controlBg
    property color midGrooveColor: colors.lightText
    property color highGrooveColor: colors.controlBg
    property int lowRectWidth: metrics.sliderSizeLarge
    property int midRectWidth: metrics.sliderSizeLarge
    property int highRectWidth: metrics.sliderSizeLarge
    property Component lowHandle: defaultLowHandle
    property Component highHandle: defaultHighHandle
    readonly property bool lowControlPressed: lowArea.pressed || centreArea.pressed
    readonly property bool highControlPressed: highArea.pressed || centreArea.pressed
    readonly property real lowHandlePosition: lowHandleItem.y + lowHandleItem.height / 2
    readonly property real highHandlePosition: highHandleItem.y + highHandleItem.height / 2
    readonly property real lowPosition: height - lowHandlePosition
    readonly property real highPosition: height - highHandlePosition

    readonly property bool anyPressed: lowArea.pressed || highArea.pressed || centreArea.pressed
    // The least distance between the two handles' tops.
    readonly property real handleSpacing: highHandleItem.height + metrics.marginMedium

    readonly property real highMinimumY: highMargin - highHandleItem.height / 2
    readonly property real highMaximumY: lowHandleItem.y - handleSpacing
    readonly property real lowMinimumY: highHandleItem.y + handleSpacing
    readonly property real lowMaximumY: height - (lowMargin + lowHandleItem.height / 2)

    function restingY(value, handleHeight) {
        return highMargin + grooveHeight
               - cartesianLogarithmicProjection.xForLogValue(value, grooveHeight, maximumValue,
                                                             minimumValue)
               - handleHeight / 2;
    }

    function valueAtCentre(centre) {
        return cartesianLogarithmicProjection.logValueForX(grooveHeight - (centre - highMargin),
                                                           grooveHeight, maximumValue, minimumValue);
    }

    function bound(minimum, value, maximum) {
        return Math.max(minimum, Math.min(value, maximum));
    }

    Rectangle {
        objectName: "dualSliderBackground"
        anchors.fill: parent
        color: dual.backgroundColor
    }

    Rectangle {
        objectName: "dualSliderHighGroove"
        y: dual.highMargin
        height: dual.highHandlePosition - y
        width: dual.highRectWidth
        anchors.horizontalCenter: parent.horizontalCenter
        color: dual.highGrooveColor
    }

    Rectangle {
        objectName: "dualSliderMidGroove"
        y: dual.highHandlePosition
        height: dual.lowHandlePosition - dual.highHandlePosition
        width: dual.midRectWidth
        anchors.horizontalCenter: parent.horizontalCenter
        color: dual.midGrooveColor
    }

    Rectangle {
        objectName: "dualSliderLowGroove"
        y: dual.lowHandlePosition
        height: dual.height - dual.lowMargin - y
        width: dual.lowRectWidth
        anchors.horizontalCenter: parent.horizontalCenter
        color: dual.lowGrooveColor
    }

    Item {
        id: highHandleItem
        objectName: "dualSliderHighHandle"
        height: dual.highMargin
        width: height
        anchors.horizontalCenter: parent.horizontalCenter

        Loader {
            anchors.fill: parent
            sourceComponent: dual.highHandle
        }

        onYChanged: {
            if (dual.anyPressed)
                dual.highValue = dual.valueAtCentre(y + height / 2);
        }
    }

    Item {
        id: lowHandleItem
        objectName: "dualSliderLowHandle"
        height: dual.lowMargin
        width: height
        anchors.horizontalCenter: parent.horizontalCenter

        Loader {
            anchors.fill: parent
            sourceComponent: dual.lowHandle
        }

        onYChanged: {
            if (dual.anyPressed)
                dual.lowValue = dual.valueAtCentre(y + height / 2);
        }
    }

    Binding {
        target: highHandleItem
        property: "y"
        value: dual.restingY(dual.highValue, highHandleItem.height)
        when: !dual.anyPressed
        restoreMode: Binding.RestoreNone
    }

    Binding {
        target: lowHandleItem
        property: "y"
        value: dual.restingY(dual.lowValue, lowHandleItem.height)
        when: !dual.anyPressed
        restoreMode: Binding.RestoreNone
    }

    MouseArea {
        id: highArea
        objectName: "dualSliderHighArea"
        width: parent.width
        y: -highHandleItem.height / 2
        height: highHandleItem.y + highHandleItem.height + metrics.controlSizeSmall - y
        drag.target: highHandleItem
        drag.axis: Drag.YAxis
        drag.threshold: 0
        drag.minimumY: dual.highMinimumY
        drag.maximumY: dual.highMaximumY
    }

    MouseArea {
        id: lowArea
        objectName: "dualSliderLowArea"
        width: parent.width
        y: lowHandleItem.y - metrics.controlSizeSmall
        height: dual.height + lowHandleItem.height / 2 - y
        drag.target: lowHandleItem
        drag.axis: Drag.YAxis
        drag.threshold: 0
        drag.minimumY: dual.lowMinimumY
        drag.maximumY: dual.lowMaximumY
    }

    MouseArea {
        id: centreArea
        objectName: "dualSliderCentreArea"
        width: parent.width
        y: highArea.y + highArea.height
        height: Math.max(0, lowArea.y - y)

        property real pressY
        property real lowStartY
        property real highStartY

        onPressed: {
            pressY = mapToItem(dual, mouse.x, mouse.y).y;
            lowStartY = lowHandleItem.y;
            highStartY = highHandleItem.y;
        }
        onPositionChanged: {
            var shift = mapToItem(dual, mouse.x, mouse.y).y - pressY;
            var highY = Math.max(dual.highMinimumY, highStartY + shift);
            var lowY = Math.min(dual.lowMaximumY, lowStartY + shift);
            highY = dual.bound(dual.highMinimumY, highY, lowY - dual.handleSpacing);
            lowY = dual.bound(highY + dual.handleSpacing, lowY, dual.lowMaximumY);
            highHandleItem.y = highY;
            lowHandleItem.y = lowY;
        }
    }

    Component {
        id: defaultLowHandle

        SliderHandle {
            label: dual.lowValue
            unit: Unit.Frequency
            labelPosition: dual.labelPosition
        }
    }

    Component {
        id: defaultHighHandle

        SliderHandle {
            label: dual.highValue
            unit: Unit.Frequency
            labelPosition: dual.labelPosition
        }
    }
}
