import QtQuick 2.15
import kestrune 1.0

// The mode picker of the keyed dynamics page: a compressor keyed by its side chain, a keyed
// gate or a ducker. Choosing a tile sets the block's mode and closes the picker.
Rectangle {
    id: modeSelection

    property QtObject keyedDynamics: null
    readonly property string title: qsTr("Mode Selection") + phrase.isTranslatable

    signal close()

    function choose(mode) {
        if (keyedDynamics)
            keyedDynamics.mode = mode;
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

        Repeater {
            model: [
                { name: "keyedCompressorModeTile", title: qsTr("Compressor with Side-Chain") + phrase.isTranslatable,
                  icon: "img/dynamics/singleband", mode: KeyedDynamics.KeyedCompressor },
                { name: "gateModeTile", title: qsTr("Keyed Gate") + phrase.isTranslatable,
                  icon: "img/dynamics/gate", mode: KeyedDynamics.Gate },
                { name: "duckerModeTile", title: qsTr("Ducker") + phrase.isTranslatable,
                  icon: "img/dynamics/ducker", mode: KeyedDynamics.Ducker }
            ]

            DynamicsModeItem {
                objectName: modelData.name
                title: modelData.title
                iconSource: modelData.icon
                selected: modeSelection.keyedDynamics !== null && modeSelection.keyedDynamics.mode === modelData.mode
                onChosen: modeSelection.choose(modelData.mode)
            }
        }
    }
}
