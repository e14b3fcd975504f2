import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// The sample-rate converter of a Dante 64x96 card: whether it runs, the console's rate and
// the rate the network delivers. While the converter is off and the card runs at another
// rate than the console, both rates are drawn red.
Column {
    id: control

    property var port: null
    property var cardModel: null

    readonly property bool hasCard: cardModel !== null && cardModel !== undefined
    readonly property bool conversionActive: hasCard && cardModel.samplerateConversionActive
    readonly property int consoleRate: uiModel.session.preferences.sampleRate === Preferences.SampleRate96kHz
                                       ? 96000 : 48000
    readonly property string consoleRateText: consoleRate === 96000 ? "96K" : "48K"
    readonly property string cardRateText: {
        if (!hasCard)
            return "-";
        var difference = cardModel.cardInputSamplerate - 48000;
        if (Math.abs(difference) < 50)
            return "48K";
        if (difference > 40000)
            return "96K";
        return "-";
    }
    readonly property bool ratesMismatch: hasCard && !conversionActive
                                          && Math.abs(cardModel.cardSamplerate - consoleRate) > 50
    readonly property color rateColor: ratesMismatch ? colors.red : colors.green

    spacing: metrics.marginLarge

    CommonText {
        objectName: "conversionHeader"
        font.pixelSize: metrics.fontSizeMedium
        text: qsTr("Samplerate Conversion") + phrase.isTranslatable
    }

    Row {
        spacing: metrics.marginExtraLarge

        Column {
            spacing: metrics.marginSmall

            CommonText {
                font.pixelSize: metrics.fontSizeSmall
                color: colors.darkText
                text: "SRC"
            }

            CommonText {
                objectName: "conversionState"
                font.pixelSize: metrics.fontSizeMedium
                color: control.conversionActive ? colors.green : colors.lightText
                text: (control.conversionActive ? qsTr("Enabled") : qsTr("Disabled")) + phrase.isTranslatable
            }
        }

        Column {
            spacing: metrics.marginSmall

            CommonText {
                objectName: "conversionRunning"
                font.pixelSize: metrics.fontSizeSmall
                color: colors.green
                visible: control.conversionActive && control.cardModel.srcDirection !== ExoCard.Off
                text: qsTr("SRC Active") + phrase.isTranslatable
            }

            Row {
                spacing: metrics.marginExtraLarge

                Column {
                    CommonText {
                        objectName: "consoleRate"
                        font.pixelSize: metrics.fontSizeLarge
                        color: control.rateColor
                        text: control.consoleRateText
                    }

                    CommonText {
                        font.pixelSize: metrics.fontSizeSmall
                        color: colors.darkText
                        text: qsTr("Console") + phrase.isTranslatable
                    }
                }

                Column {
                    CommonText {
                        objectName: "cardRate"
                        font.pixelSize: metrics.fontSizeLarge
                        color: control.rateColor
                        text: control.cardRateText
                    }

                    CommonText {
                        font.pixelSize: metrics.fontSizeSmall
                        color: colors.darkText
                        text: "Dante"
                    }
                }
            }
        }
    }
}
