import QtQuick 2.15
import kestrune 1.0

// The multiband dynamics block of a strip. In multi-band mode it shows the three band
// thresholds on the input meter and a gain-reduction bar per band; otherwise the single-band
// compressor's meters, with its ratio in the header. A Control-wheel turn moves the three
// band thresholds in multi-band mode, else the single-band compressor's threshold.
DynamicsBlock {
    id: dynamics1Block

    // The channel's multiband dynamics facade.
    property QtObject multiDynamics: null

    readonly property bool multiBand: multiDynamics !== null
                                      && multiDynamics.mode === MultiDynamics.MultiBandCompressor
    readonly property QtObject singleBandProcessor: multiDynamics ? multiDynamics.singleBandProcessor : null
    readonly property QtObject inputMeter: multiDynamics && multiDynamics.inputMeter ? multiDynamics.inputMeter.left
                                                                                     : null

    modeName: multiDynamics ? multiDynamics.modeName : ""
    valueText: multiDynamics && multiDynamics.mode === MultiDynamics.SingleBandCompressor && singleBandProcessor
               ? singleBandProcessor.ratio.toFixed(1) + ":1" : ""
    blockEnabled: multiDynamics ? multiDynamics.enabled : false
    safe: multiDynamics ? multiDynamics.safeEnabled : false

    onControlWheel: {
        if (!multiDynamics)
            return;
        if (multiBand)
            multiDynamics.updateThreshold(step);
        else if (singleBandProcessor)
            singleBandProcessor.threshold = singleBandProcessor.threshold + step;
    }

    Loader {
        objectName: "dynamics1Meters"
        anchors.fill: parent
        sourceComponent: dynamics1Block.multiBand ? multibandMeters : singleBandMeters
    }

    Component {
        id: multibandMeters

        MultibandCompressorBlockMeters {
            objectName: "multibandBlockMeters"
            processors: dynamics1Block.multiDynamics ? dynamics1Block.multiDynamics.multiBandProcessors : []
            inputMeter: dynamics1Block.inputMeter
        }
    }

    Component {
        id: singleBandMeters

        CompressorBlockMeters {
            objectName: "compressorBlockMeters"
            processor: dynamics1Block.singleBandProcessor
            inputMeter: dynamics1Block.inputMeter
            arrowName: dynamics1Block.arrowName
        }
    }
}
