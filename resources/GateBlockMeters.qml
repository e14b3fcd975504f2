import QtQuick 2.15
import kestrune 1.0
import Kestrune.Ranges 1.0

// The meters of a gate or ducker in its strip block: the input level with the threshold
// marked on it, and three lamps of the processor's meter: closed, transition and open.
Column {
    id: blockMeters

    property QtObject processor: null
    property QtObject inputMeter: null
    property string arrowName: "white-arrow"
    // The block is on; the lamps are grey while it is off.
    property bool blockEnabled: true

    readonly property int meterValue: processor && processor.meter ? processor.meter.value : MeterRange.MinValue
    // Closed at or below the meter's minimum, in transition from the minimum up, open only at
    // the maximum.
    readonly property bool closedLit: meterValue <= MeterRange.MinValue
    readonly property bool transitionLit: meterValue >= MeterRange.MinValue
    readonly property bool openLit: meterValue === MeterRange.MaxValue

    spacing: metrics.marginExtraSmall

    CompressorMeter {
        objectName: "gateInputMeter"
        width: blockMeters.width
        model: blockMeters.inputMeter
        threshold: blockMeters.processor ? blockMeters.processor.threshold : MeterRange.MinDbValue
        arrowName: blockMeters.arrowName
    }

    Row {
        spacing: metrics.marginSmall

        Lamp {
            objectName: "gateClosedLamp"
            lit: blockMeters.closedLit
            litColor: colors.gateClosed
        }
        Lamp {
            objectName: "gateTransitionLamp"
            lit: blockMeters.transitionLit
            litColor: colors.gateTransition
        }
        Lamp {
            objectName: "gateOpenLamp"
            lit: blockMeters.openLit
            litColor: colors.gateOpen
        }
    }

    component Lamp: Rectangle {
        property bool lit: false
        property color litColor
        width: metrics.marginLarge
        height: width
        radius: width / 2
        color: !blockMeters.blockEnabled ? colors.mediumGrey : (lit ? litColor : colors.channelDarkBg)
    }
}
