import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0

// A horizontal range slider on a logarithmic scale (a frequency band by default): a low
// and a high handle that never cross, each dragged in its own area, and a centre area
// between them that drags both.
Item {
    id: dual

    property double lowValue
    property double highValue
    property double minimumValue: 20
    property double maximumValue: 20000
    property int lowMargin: metrics.controlSizeMedium
    property int highMargin: metrics.controlSizeMedium
    property bool lowControlHighlight: false
    property bool highControlHighlight: false
    property color backgroundColor: anyPressed || lowControlHighlight || highControlHighlight
                                    ? colors.mediumGrey : colors.channelDarkBg
    readonly property bool lowControlPressed: lowArea.pressed
    readonly property bool highControlPressed: highArea.pressed
    readonly property bool centerDragPressed: centreArea.pressed
    readonly property real lowPosition: lowHandleItem.x + lowHandleItem.width / 2
    readonly property real highPosition: highHandleItem.x + highHandleItem.width / 2
    property Component lowHandle: defaultLowHandle
    property Component highHandle: defaultHighHandle
    property color lowGrooveColor: colors.controlBg
    property color midGrooveColor: colors.lightText
    property color highGrooveColor: colors.controlBg
    property int lowRectHeight: metrics.sliderSizeSmall
    property int midRectHeight: metrics.sliderSizeSmall
    property int highRectHeight: metrics.sliderSizeSmall

    signal lowControlClicked()
    signal centreControlClicked()
    signal highControlClicked()

    readonly property bool anyPressed: lowArea.pressed || highArea.pressed || centreArea.pressed
    readonly property real usableLength: width - lowMargin - highMargin

    // The handles' ranges: each stops at its end of the groove and at the other handle.
    readonly property real lowMinimumX: lowMargin - lowHandleItem.width / 2
    readonly property real lowMaximumX: highHandleItem.x - lowHandleItem.width
    readonly property real highMinimumX: lowHandleItem.x + lowHandleItem.width
    readonly property real highMaximumX: width - highMargin - highHandleItem.width / 2

    // Labels that would overlap move apart, away from the edge they are near.
    readonly property real labelDistance: highHandleItem.x - lowHandleItem.x - lowHandleItem.width
    readonly property real minimumLabelDistance: metrics.marginExtraLarge * 6
    readonly property bool highNearRightEdge: width - lowMargin - highHandleItem.x
                                              + highHandleItem.width < minimumLabelDistance
    readonly property real lowLabelOffset: {
        if (lowHandleItem.x < minimumLabelDistance || labelDistance >= minimumLabelDistance)
            return 0;
        var overlap = minimumLabelDistance - labelDistance;
        return highNearRightEdge ? -overlap : -overlap / 2;
    }
    readonly property real highLabelOffset: {
        if (labelDistance >= minimumLabelDistance || highNearRightEdge)
            return 0;
        var overlap = minimumLabelDistance - labelDistance;
        return lowHandleItem.x < minimumLabelDistance ? overlap : overlap / 2;
    }

    function restingX(value, handleWidth) {
        return lowMargin + cartesianLogarithmicProjection.xForLogValue(value, usableLength,
                                                                       maximumValue, minimumValue)
               - handleWidth / 2;
    }

    function valueAtCentre(centre) {
        return cartesianLogarithmicProjection.logValueForX(centre - lowMargin, usableLength,
                                                           maximumValue, minimumValue);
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
        objectName: "dualSliderLowGroove"
        x: dual.lowMargin
        width: dual.lowPosition - x
        height: dual.lowRectHeight
        anchors.verticalCenter: parent.verticalCenter
        color: dual.lowGrooveColor
        Behavior on height { NumberAnimation { duration: metrics.fastTime } }
    }

    Rectangle {
        objectName: "dualSliderMidGroove"
        x: dual.lowPosition
        width: dual.highPosition - dual.lowPosition
        height: dual.midRectHeight
        anchors.verticalCenter: parent.verticalCenter
        color: dual.midGrooveColor
        Behavior on height { NumberAnimation { duration: metrics.fastTime } }
    }

    Rectangle {
        objectName: "dualSliderHighGroove"
        x: dual.highPosition
        width: dual.width - dual.highMargin - x
        height: dual.highRectHeight
        anchors.verticalCenter: parent.verticalCenter
        color: dual.highGrooveColor
        Behavior on height { NumberAnimation { duration: metrics.fastTime } }
    }

    Item {
        id: lowHandleItem
        objectName: "dualSliderLowHandle"
        width: dual.lowMargin
        height: width
        anchors.verticalCenter: parent.verticalCenter

        Loader {
            anchors.fill: parent
            sourceComponent: dual.lowHandle
        }

        onXChanged: {
            if (dual.anyPressed)
                dual.lowValue = dual.valueAtCentre(x + width / 2);
        }
    }

    Item {
        id: highHandleItem
        objectName: "dualSliderHighHandle"
        width: dual.highMargin
        height: width
        anchors.verticalCenter: parent.verticalCenter

        Loader {
            anchors.fill: parent
            sourceComponent: dual.highHandle
        }

        onXChanged: {
            if (dual.anyPressed)
                dual.highValue = dual.valueAtCentre(x + width / 2);
        }
    }

    Binding {
        target: lowHandleItem
        property: "x"
        value: dual.restingX(dual.lowValue, lowHandleItem.width)
        when: !dual.anyPressed
        restoreMode: Binding.RestoreNone
    }

    Binding {
        target: highHandleItem
        property: "x"
        value: dual.restingX(dual.highValue, highHandleItem.width)
        when: !dual.anyPressed
        restoreMode: Binding.RestoreNone
    }

    MouseArea {
        id: lowArea
        objectName: "dualSliderLowArea"
        x: 0
        width: lowHandleItem.x + lowHandleItem.width + metrics.controlSizeSmall
        height: parent.height
        drag.target: lowHandleItem
        drag.axis: Drag.XAxis
        drag.minimumX: dual.lowMinimumX
        drag.maximumX: dual.lowMaximumX
        onClicked: dual.lowControlClicked()
    }

    MouseArea {
        id: highArea
        objectName: "dualSliderHighArea"
        x: highHandleItem.x - metrics.controlSizeSmall
        width: dual.width - x
        height: parent.height
        drag.target: highHandleItem
        drag.axis: Drag.XAxis
        drag.minimumX: dual.highMinimumX
        drag.maximumX: dual.highMaximumX
        onClicked: dual.highControlClicked()
    }

    MouseArea {
        id: centreArea
        objectName: "dualSliderCentreArea"
        x: lowArea.x + lowArea.width
        width: Math.max(0, highArea.x - x)
        height: parent.height

        property real pressX
        property real lowStartX
        property real highStartX

        onPressed: {
            pressX = mapToItem(dual, mouse.x, mouse.y).x;
            lowStartX = lowHandleItem.x;
            highStartX = highHandleItem.x;
        }
        onPositionChanged: {
            var shift = mapToItem(dual, mouse.x, mouse.y).x - pressX;
            var lowX = Math.max(dual.lowMinimumX, lowStartX + shift);
            var highX = Math.min(dual.highMaximumX, highStartX + shift);
            lowX = dual.bound(dual.lowMinimumX, lowX, highX - lowHandleItem.width);
            highX = dual.bound(lowX + lowHandleItem.width, highX, dual.highMaximumX);
            lowHandleItem.x = lowX;
            highHandleItem.x = highX;
        }
        onClicked: dual.centreControlClicked()
    }

    Component {
        id: defaultLowHandle

        SliderHandle {
            label: dual.lowValue
            unit: Unit.Frequency
            labelPosition: Kestrune.Up
            labelCenterOffset: dual.lowLabelOffset
        }
    }

    Component {
        id: defaultHighHandle

        SliderHandle {
            label: dual.highValue
            unit: Unit.Frequency
            labelPosition: Kestrune.Up
            labelCenterOffset: dual.highLabelOffset
        }
    }
}
