import QtQuick 2.15
import kestrune 1.0
import Kestrune.Components 1.0

// The three bands of a multiband compressor side by side: for each, a small static curve
// with its own threshold handle, the output, gain-reduction and input levels, the ratio as a
// whole number, the make-up gain and a listen button.
Row {
    id: allBands

    // The three processor facades, low band first.
    property var processors: []
    property QtObject inputMeter: null

    readonly property var bandColors: [colors.multiband1, colors.multiband2, colors.multiband3]

    spacing: metrics.marginLarge

    Repeater {
        model: 3

        Column {
            id: band

            readonly property QtObject processor: index < allBands.processors.length ? allBands.processors[index] : null
            readonly property color bandColor: allBands.bandColors[index]

            objectName: "allBandsColumn" + index
            width: (allBands.width - 2 * allBands.spacing) / 3
            height: allBands.height
            spacing: metrics.marginSmall

            Row {
                spacing: metrics.marginSmall
                height: band.height - info.height - listen.height - 2 * band.spacing

                DynamicsCurve {
                    objectName: "allBandsCurve" + index
                    width: Math.min(height, band.width - 3 * (metrics.meterThicknessMedium + metrics.marginSmall))
                    height: parent.height
                    threshold: band.processor ? band.processor.threshold : minDb
                    ratio: band.processor ? band.processor.ratio : 1
                    kneeInDb: band.processor ? band.processor.kneeInDb : 0
                    color: band.bandColor
                    handleColor: band.bandColor
                    thresholdHandleVisible: band.processor !== null
                    onThresholdMoved: band.processor.threshold = threshold
                }
                ReducedOutputMeter {
                    objectName: "allBandsOutput" + index
                    width: metrics.meterThicknessMedium
                    height: parent.height
                    model: allBands.inputMeter
                    reductionModel: band.processor ? band.processor.meter : null
                    makeUpGain: band.processor ? band.processor.gain : 0
                    drawPeak: false
                }
                GainReductionMeter {
                    objectName: "allBandsGainReduction" + index
                    width: metrics.meterThicknessMedium
                    height: parent.height
                    orientation: MeterOrientation.InvertedVertical
                    model: band.processor ? band.processor.meter : null
                    drawPeak: false
                }
                Meter {
                    objectName: "allBandsInput" + index
                    width: metrics.meterThicknessMedium
                    height: parent.height
                    model: allBands.inputMeter
                    drawPeak: false
                }
            }

            Row {
                id: info
                spacing: metrics.marginLarge

                Text {
                    objectName: "allBandsRatio" + index
                    text: band.processor ? Math.round(band.processor.ratio) + ":1" : ""
                    color: colors.lightText
                    font.pixelSize: metrics.fontSizeMedium
                }
                Text {
                    objectName: "allBandsGain" + index
                    text: band.processor ? band.processor.gain.toFixed(1) + " dB" : ""
                    color: colors.lightText
                    font.pixelSize: metrics.fontSizeMedium
                }
            }

            TextButton {
                id: listen
                objectName: "allBandsListen" + index
                width: metrics.controlSizeExtraLarge + metrics.controlSizeSmall
                height: metrics.controlSizeMedium
                text: qsTr("Listen") + phrase.isTranslatable
                color: band.processor && band.processor.listen ? band.bandColor : colors.pushButton
                onClicked: {
                    if (band.processor)
                        band.processor.listen = !band.processor.listen;
                }
            }
        }
    }
}
