import QtQuick 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import "WheelEventInterpreter.js" as WheelEventInterpreter

// The channel strip's equaliser block: the small curve of the channel's equaliser, the
// high-pass frequency, the recall-safe marks and the dynamic-EQ and order icons. Control and
// the wheel move the high-pass filter; a plain wheel goes on to the strip list.
StripBlock {
    id: block

    property QtObject eqObject: null
    property bool eqSafe: false
    property bool passBandSafe: false
    property bool eqDynOrderSwapped: false
    property bool showHpfLabel: true

    readonly property QtObject passBand: eqObject ? eqObject.passBand : null
    readonly property bool hpfEnabled: passBand ? passBand.highPassEnabled : false
    readonly property bool lpfEnabled: passBand ? passBand.lowPassEnabled : false
    readonly property bool dynamicsOn: eqObject !== null && eqObject.bands.dynamicsEnabled

    // A wheel step moves the high-pass frequency by this share of its value.
    readonly property real hpfWheelStep: 0.05
    // Below this the filter sits at the bottom of its range: the wheel switches it instead.
    readonly property real hpfSwitchFrequency: 21

    function moveHighPass(steps) {
        if (!passBand || steps === 0)
            return;
        var frequency = passBand.highPassFrequency;
        if (frequency < hpfSwitchFrequency)
            passBand.highPassEnabled = steps > 0;
        passBand.highPassFrequency = frequency * (1 + hpfWheelStep * steps);
    }

    height: metrics.stripBlockHeightSmall

    onWheel: {
        if ((wheel.modifiers & Qt.ControlModifier) === 0 || !passBand) {
            wheel.accepted = false;
            return;
        }
        wheel.accepted = true;
        moveHighPass(WheelEventInterpreter.yDelta(wheel));
    }

    EqGraphModel {
        id: graphModel
        eqModel: block.eqObject
        width: graph.width
        height: graph.height
    }

    EqGraph {
        id: graph
        objectName: "eqBlockGraph"
        anchors.fill: parent
        graphModel: graphModel
        lineWidth: 2
        curveColor: block.eqObject && block.eqObject.enabled ? colors.lightText : colors.lightGrey
        fillColor: Qt.lighter(block.currentColor, 1.3)
    }

    UnitFormatter {
        id: hpfFormatter
        unit: Unit.Frequency
        value: block.passBand ? block.passBand.highPassFrequency : 0
    }

    Row {
        id: hpfRow
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: metrics.marginSmall
        spacing: metrics.marginSmall
        visible: block.showHpfLabel && (block.hpfEnabled || block.active || block.showOverrideColor)

        Text {
            objectName: "eqBlockHpfLabel"
            text: hpfFormatter.valueString + hpfFormatter.unitString + phrase.isTranslatable
            color: block.hpfEnabled ? colors.lightText : colors.darkText
            font.pixelSize: metrics.fontSizeSmall
        }

        SafeCircle {
            objectName: "eqBlockHpfSafe"
            anchors.verticalCenter: parent.verticalCenter
            visible: block.passBandSafe
        }
    }

    SafeCircle {
        objectName: "eqBlockPassBandSafeLeft"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: metrics.marginExtraSmall
        visible: block.passBandSafe
    }

    SafeCircle {
        objectName: "eqBlockPassBandSafeRight"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: metrics.marginExtraSmall
        visible: block.passBandSafe
    }

    SafeCircle {
        objectName: "eqBlockEqSafe"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: metrics.marginExtraSmall
        visible: block.eqSafe
    }

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: metrics.marginExtraSmall
        spacing: metrics.marginExtraSmall

        Image {
            objectName: "eqBlockOrderIcon"
            width: metrics.controlSizeSmall
            height: width
            fillMode: Image.PreserveAspectFit
            source: "qrc:/img/common/eq_dyn_swap"
            visible: block.eqDynOrderSwapped
        }

        Image {
            objectName: "eqBlockDynamicsIcon"
            width: metrics.controlSizeSmall
            height: width
            fillMode: Image.PreserveAspectFit
            source: "qrc:/img/dynamics/multiband"
            visible: block.dynamicsOn
        }
    }
}
