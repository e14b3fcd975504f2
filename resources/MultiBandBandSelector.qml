import QtQuick 2.15

// The band buttons of the multiband page: one per band, the low band at the bottom and the
// high band at the top, each in its band colour, and a button for all bands together.
Column {
    id: bandSelector

    // The selected band (0 low, 1 mid, 2 high) and whether all bands are selected instead.
    property int selectedBand: 0
    property bool allBands: false
    property real buttonSize: metrics.controlSizeLarge

    readonly property var bandColors: [colors.multiband1, colors.multiband2, colors.multiband3]
    readonly property var bandIcons: ["img/eq/lowpass", "img/eq/bandpass", "img/eq/highpass"]

    signal bandSelected(int band)
    signal allBandsSelected()

    spacing: metrics.marginSmall

    Repeater {
        // High band on top.
        model: [2, 1, 0]

        ImageButton {
            readonly property bool checked: !bandSelector.allBands && bandSelector.selectedBand === modelData
            objectName: "bandButton" + modelData
            width: bandSelector.buttonSize
            height: bandSelector.buttonSize
            sourceSize.width: bandSelector.buttonSize * 0.6
            sourceSize.height: bandSelector.buttonSize * 0.6
            imageSource: bandSelector.bandIcons[modelData]
            color: checked ? bandSelector.bandColors[modelData] : colors.channelDarkBg
            border.color: bandSelector.bandColors[modelData]
            border.width: 2
            onClicked: bandSelector.bandSelected(modelData)
        }
    }

    ImageButton {
        objectName: "allBandsButton"
        width: bandSelector.buttonSize
        height: bandSelector.buttonSize
        sourceSize.width: bandSelector.buttonSize * 0.6
        sourceSize.height: bandSelector.buttonSize * 0.6
        imageSource: "img/dynamics/multiband"
        color: bandSelector.allBands ? colors.multibandAll : colors.channelDarkBg
        border.color: colors.multibandAll
        border.width: 2
        onClicked: bandSelector.allBandsSelected()
    }
}
