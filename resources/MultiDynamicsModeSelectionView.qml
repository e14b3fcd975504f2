import QtQuick 2.15
import kestrune 1.0

// The mode picker of the multiband dynamics page: a multiband compressor, while the console
// has one left, or a single-band compressor. Choosing a tile sets the block's mode and closes
// the picker.
Rectangle {
    id: modeSelection

    property QtObject multiDynamics: null
    // Multiband compressors the console has left.
    readonly property int remaining: consoleLimitMonitor.freeMultibandDynamicsCount
    readonly property string title: qsTr("Mode Selection") + phrase.isTranslatable

    signal close()

    function choose(mode) {
        if (multiDynamics)
            multiDynamics.mode = mode;
        close();
    }

    color: colors.background
    implicitWidth: tiles.implicitWidth + 2 * metrics.marginLarge
    implicitHeight: heading.implicitHeight + tiles.implicitHeight + 3 * metrics.marginLarge

    Text {
        id: heading
        objectName: "modeSelectionTitle"
        x: metrics.marginLarge
        y: metrics.marginLarge
        text: modeSelection.title
        color: colors.lightText
        font.pixelSize: metrics.fontSizeMedium
    }

    Row {
        id: tiles
        anchors.top: heading.bottom
        anchors.topMargin: metrics.marginLarge
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: metrics.marginLarge

        DynamicsModeItem {
            objectName: "multibandModeTile"
            title: qsTr("MultiBand Compressor") + phrase.isTranslatable
            iconSource: "img/dynamics/multiband"
            note: qsTr("%1 remaining").arg(modeSelection.remaining) + phrase.isTranslatable
            available: modeSelection.remaining > 0
            selected: modeSelection.multiDynamics !== null
                      && modeSelection.multiDynamics.mode === MultiDynamics.MultiBandCompressor
            onChosen: modeSelection.choose(MultiDynamics.MultiBandCompressor)
        }
        DynamicsModeItem {
            objectName: "singleBandModeTile"
            title: qsTr("Compressor") + phrase.isTranslatable
            iconSource: "img/dynamics/singleband"
            selected: modeSelection.multiDynamics !== null
                      && modeSelection.multiDynamics.mode === MultiDynamics.SingleBandCompressor
            onChosen: modeSelection.choose(MultiDynamics.SingleBandCompressor)
        }
    }
}
