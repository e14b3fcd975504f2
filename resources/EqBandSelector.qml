import QtQuick 2.15
import kestrune 1.0

// The band buttons of the equaliser page, the last band at the top and band 0 at the bottom,
// each with its dynamic-EQ switch, and below them the pass-band button. Whether the filters
// rather than a band are selected (pass-band mode) lives here.
Item {
    id: selector

    property QtObject bands: null
    property int selectedBand: 0
    property bool passBandMode: false
    // The dynamic-EQ switches are offered (not on a solo channel).
    property bool dynamicEqAvailable: true
    // The page shows the dynamic-EQ controls: the switches are full size and toggle.
    property bool showDynamicEqControls: false
    property color passBandColor: colors.passbandSelector

    readonly property int bandCount: bands ? bands.count() : 0
    readonly property real buttonSize: Math.min(metrics.controlSizeLarge, (height - 40) / (bandCount + 1))

    signal bandSelected(int band)

    // Selecting a band, even the selected one, leaves pass-band mode.
    function selectBand(band) {
        passBandMode = false;
        bandSelected(band);
    }

    function shapeIcon(shape) {
        if (shape === EqualiserBand.HighShelf)
            return "qrc:/img/eq/highpass";
        if (shape === EqualiserBand.LowShelf)
            return "qrc:/img/eq/lowpass";
        return "qrc:/img/eq/bandpass";
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: metrics.marginLarge
        spacing: Math.max(0, (selector.height - 40 - selector.buttonSize * (selector.bandCount + 1)) / (selector.bandCount + 2))

        Repeater {
            model: selector.bandCount

            Row {
                id: bandRow

                readonly property int bandIndex: selector.bandCount - 1 - index
                readonly property QtObject band: selector.bands ? selector.bands.at(bandIndex) : null
                readonly property color bandColor: colors.eqBand(bandIndex)
                readonly property bool checked: !selector.passBandMode && selector.selectedBand === bandIndex

                objectName: "eqBandRow" + bandIndex
                spacing: metrics.marginSmall

                PressButton {
                    objectName: "eqBandButton" + bandRow.bandIndex
                    width: selector.buttonSize
                    height: width
                    radius: metrics.radiusSmall
                    color: bandRow.checked ? bandRow.bandColor : "transparent"
                    border.width: 2
                    border.color: bandRow.bandColor
                    checked: bandRow.checked
                    onClicked: selector.selectBand(bandRow.bandIndex)

                    Image {
                        objectName: "eqBandIcon" + bandRow.bandIndex
                        anchors.fill: parent
                        anchors.margins: parent.width * 0.2
                        fillMode: Image.PreserveAspectFit
                        source: bandRow.band ? selector.shapeIcon(bandRow.band.shape) : ""
                    }
                }

                Item {
                    width: selector.buttonSize
                    height: width
                    visible: selector.dynamicEqAvailable

                    PressButton {
                        objectName: "eqBandDynamicsButton" + bandRow.bandIndex
                        anchors.centerIn: parent
                        width: parent.width * (selector.showDynamicEqControls ? 1 : 0.6)
                        height: width
                        radius: width / 2
                        color: bandRow.band && bandRow.band.dynamicsEnabled ? bandRow.bandColor : colors.mediumGrey
                        onClicked: {
                            if (selector.showDynamicEqControls && bandRow.band)
                                bandRow.band.dynamicsEnabled = !bandRow.band.dynamicsEnabled;
                        }

                        Image {
                            anchors.fill: parent
                            anchors.margins: parent.width * 0.2
                            fillMode: Image.PreserveAspectFit
                            source: "qrc:/img/dynamics/multiband"
                        }
                    }
                }
            }
        }

        PressButton {
            objectName: "eqPassBandButton"
            width: selector.buttonSize
            height: width
            radius: metrics.radiusSmall
            color: selector.passBandMode ? selector.passBandColor : "transparent"
            border.width: 2
            border.color: selector.passBandColor
            checked: selector.passBandMode
            onClicked: selector.passBandMode = true

            Image {
                anchors.fill: parent
                anchors.margins: parent.width * 0.2
                fillMode: Image.PreserveAspectFit
                source: "qrc:/img/eq/highlowpass"
            }
        }
    }
}
