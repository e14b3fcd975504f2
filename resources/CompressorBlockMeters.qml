import QtQuick 2.15
import kestrune 1.0
import Kestrune.Ranges 1.0
import Kestrune.Components 1.0

// The meters of a compressor in its strip block: the input level with the threshold marked
// on it, and the processor's gain reduction below.
Column {
    id: blockMeters

    // The processor facade (threshold and gain-reduction meter).
    property QtObject processor: null
    // The level meter of the block's input.
    property QtObject inputMeter: null
    property string arrowName: "white-arrow"

    spacing: metrics.marginExtraSmall

    CompressorMeter {
        objectName: "compressorInputMeter"
        width: blockMeters.width
        model: blockMeters.inputMeter
        threshold: blockMeters.processor ? blockMeters.processor.threshold : MeterRange.MinDbValue
        arrowName: blockMeters.arrowName
    }

    GainReductionMeter {
        objectName: "compressorGainReduction"
        width: blockMeters.width
        height: metrics.meterThicknessSmall
        orientation: MeterOrientation.InvertedHorizontal
        model: blockMeters.processor ? blockMeters.processor.meter : null
        drawPeak: false
    }
}
