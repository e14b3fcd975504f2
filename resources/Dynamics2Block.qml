import QtQuick 2.15
import kestrune 1.0

// The keyed dynamics block of a strip: a keyed compressor shows its ratio in the header and
// its compressor meters; a gate or ducker its input meter and gate lamps. A Control-wheel
// turn moves the processor's threshold.
DynamicsBlock {
    id: dynamics2Block

    // The channel's keyed dynamics facade.
    property QtObject keyedDynamics: null
    // The level meter the threshold is drawn against.
    property QtObject inputMeter: null

    readonly property QtObject processor: keyedDynamics ? keyedDynamics.processor : null
    readonly property bool keyedCompressor: keyedDynamics !== null
                                            && keyedDynamics.mode === KeyedDynamics.KeyedCompressor

    modeName: keyedDynamics ? keyedDynamics.modeName : ""
    valueText: keyedCompressor && processor ? processor.ratio.toFixed(1) + ":1" : ""
    blockEnabled: keyedDynamics ? keyedDynamics.enabled : false
    safe: keyedDynamics ? keyedDynamics.safeEnabled : false

    onControlWheel: {
        if (processor)
            processor.threshold = processor.threshold + step;
    }

    Loader {
        objectName: "dynamics2Meters"
        anchors.fill: parent
        sourceComponent: dynamics2Block.keyedCompressor ? compressorMeters : gateMeters
    }

    Component {
        id: compressorMeters

        CompressorBlockMeters {
            objectName: "compressorBlockMeters"
            processor: dynamics2Block.processor
            inputMeter: dynamics2Block.inputMeter
            arrowName: dynamics2Block.arrowName
        }
    }

    Component {
        id: gateMeters

        GateBlockMeters {
            objectName: "gateBlockMeters"
            processor: dynamics2Block.processor
            inputMeter: dynamics2Block.inputMeter
            arrowName: dynamics2Block.arrowName
            blockEnabled: dynamics2Block.blockEnabled
        }
    }
}
