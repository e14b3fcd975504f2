import QtQuick 2.15
import kestrune 1.0

// The face of a strip in the overview and the pickers: the channel's output block, or its
// small output block in the grids of unassigned channels, in the colours of its strip type
// (the selected shades while `active`). The blocks leave presses and clicks to the position
// that shows them; the Control-wheel still moves the fader.
Item {
    id: tile

    property QtObject channel: null
    property bool active: false
    property bool small: false

    readonly property int stripType: channel ? channel.type : Kestrune.StripTypeEmpty
    readonly property var shades: colors.selectedColors(stripType)
    readonly property Item block: loader.item

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: tile.small ? smallBlock : outputBlock
    }

    Component {
        id: outputBlock

        OutputBlock {
            objectName: "tileOutputBlock"
            acceptedButtons: Qt.NoButton
            channel: tile.channel
            shades: tile.shades
            active: tile.active
            selected: tile.active
            hasBusAssigns: !!tile.channel && !!tile.channel.sends && tile.channel.sends.hasBusAssigns
            showPanner: tile.stripType === Kestrune.StripTypeInput
        }
    }

    Component {
        id: smallBlock

        SmallOutputBlock {
            objectName: "tileSmallOutputBlock"
            acceptedButtons: Qt.NoButton
            channel: tile.channel
            shades: tile.shades
            active: tile.active
            meterModel: tile.channel && tile.channel.output ? tile.channel.output.meter : null
        }
    }
}
