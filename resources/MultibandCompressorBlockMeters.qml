import QtQuick 2.15
import kestrune 1.0
import Kestrune.Ranges 1.0
import Kestrune.Components 1.0

// The meters of a three-band compressor in its strip block: the input level with the three
// band thresholds marked in the band colours (a mark below the meter's floor is left out),
// and one gain-reduction bar per band, the high band on top, then mid, then low.
Column {
    id: blockMeters

    // The three processor facades, low band first.
    property var processors: []
    property QtObject inputMeter: null

    readonly property var bandColors: [colors.multiband1, colors.multiband2, colors.multiband3]

    function processorAt(band) {
        return processors && band < processors.length ? processors[band] : null;
    }

    spacing: metrics.marginExtraSmall

    Item {
        id: inputRow
        width: blockMeters.width
        height: metrics.meterThicknessSmall + 8

        Meter {
            objectName: "multibandInputMeter"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: metrics.meterThicknessSmall
            orientation: MeterOrientation.Horizontal
            model: blockMeters.inputMeter
            drawPeak: false
        }

        Repeater {
            model: 3

            Rectangle {
                readonly property QtObject processor: blockMeters.processorAt(index)
                readonly property real threshold: processor ? processor.threshold : MeterRange.MinDbValue
                objectName: "multibandThresholdMark" + index
                visible: threshold > MeterRange.MinDbValue
                x: inputRow.width * Math.min(1, (threshold - MeterRange.MinDbValue)
                                                / (MeterRange.MaxDbValue - MeterRange.MinDbValue)) - width / 2
                anchors.bottom: parent.bottom
                width: 2
                height: inputRow.height
                color: blockMeters.bandColors[index]
            }
        }
    }

    Repeater {
        // High band on top.
        model: [2, 1, 0]

        GainReductionMeter {
            objectName: "multibandGainReduction" + modelData
            width: blockMeters.width
            height: metrics.meterThicknessExtraSmall
            orientation: MeterOrientation.InvertedHorizontal
            model: {
                const processor = blockMeters.processorAt(modelData);
                return processor ? processor.meter : null;
            }
            drawPeak: false
        }
    }
}
