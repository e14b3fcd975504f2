import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// The channel-processing column of the channel set-up page: the equaliser and the two
// dynamics blocks in the channel's processing order, each opening its page, with their
// recall-safe outlines, and the button that swaps the order. Solo channels have no dynamics.
Column {
    id: column

    property var shades: []
    // The channel facade.
    property QtObject channel: null

    readonly property bool isSolo: channel !== null && channel.type === Kestrune.StripTypeSolo
    readonly property bool dynamicsFirst: channel !== null && channel.eqDynOrder === Channel.DynamicsFirst
    readonly property QtObject safes: channel ? channel.safes : null
    readonly property real blockHeight: metrics.stripBlockHeightSmall
    readonly property bool eqSafe: safes ? safes.equaliserSafeEnabled : false
    readonly property bool multibandSafe: safes ? safes.multiDynamicsSafeEnabled : false
    readonly property bool keyedSafe: safes ? safes.keyedDynamicsSafeEnabled : false
    // The rows from the top: the equaliser's row, then the two dynamics rows.
    readonly property int eqRow: dynamicsFirst ? 2 : 0
    readonly property int dynamicsRow: dynamicsFirst ? 0 : 1

    width: metrics.stripWidth
    spacing: metrics.stripBlockSpacing

    Text {
        objectName: "channelProcessingTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("Channel Processing") + phrase.isTranslatable
        color: colors.lightText
        font.pixelSize: metrics.fontSizeSmall
    }

    Item {
        id: blocks
        objectName: "channelProcessingBlocks"
        width: parent.width
        height: (column.isSolo ? 1 : 3) * column.blockHeight + (column.isSolo ? 0 : 2 * column.spacing)

        function rowY(row) {
            return row * (column.blockHeight + column.spacing);
        }

        EQBlock {
            objectName: "processingEqBlock"
            y: column.isSolo ? 0 : blocks.rowY(column.eqRow)
            width: parent.width
            height: column.blockHeight
            shades: column.shades
            eqObject: column.channel ? column.channel.eq : null
            showHpfLabel: false
            eqDynOrderSwapped: column.dynamicsFirst
            onClicked: openEqView()
        }

        Dynamics1Block {
            objectName: "processingDynamics1Block"
            visible: !column.isSolo
            y: blocks.rowY(column.dynamicsRow)
            width: parent.width
            height: column.blockHeight
            shades: column.shades
            multiDynamics: column.channel && !column.isSolo ? column.channel.multiDynamics : null
            onClicked: openMultiDynamicsView()
        }

        Dynamics2Block {
            objectName: "processingDynamics2Block"
            visible: !column.isSolo
            y: blocks.rowY(column.dynamicsRow + 1)
            width: parent.width
            height: column.blockHeight
            shades: column.shades
            keyedDynamics: column.channel && !column.isSolo ? column.channel.keyedDynamics : null
            // Drawn against the level the multiband block sees.
            inputMeter: column.channel && column.channel.multiDynamics && column.channel.multiDynamics.inputMeter
                        ? column.channel.multiDynamics.inputMeter.left : null
            onClicked: openKeyedDynamicsView()
        }

        SafeOutlines {
            objectName: "processingSafeOutlines"
            anchors.fill: parent
            blockHeight: column.blockHeight
            blockSpacing: column.spacing
            outlineFirst: column.dynamicsFirst && !column.isSolo ? column.multibandSafe : column.eqSafe
            outlineSecond: !column.isSolo && (column.dynamicsFirst ? column.keyedSafe : column.multibandSafe)
            outlineThird: !column.isSolo && (column.dynamicsFirst ? column.eqSafe : column.keyedSafe)
        }
    }

    ColorButton {
        objectName: "eqDynOrderButton"
        visible: !column.isSolo
        width: parent.width
        // Room for the icon and two lines of text below the blocks.
        height: width
        text: (column.dynamicsFirst ? qsTr("Dynamics then EQ") : qsTr("EQ then Dynamics")) + phrase.isTranslatable
        iconSource: "img/common/swap"
        color: column.dynamicsFirst ? colors.dyn1View : colors.lightGrey
        enabled: column.channel !== null
        onClicked: column.channel.eqDynOrder = column.dynamicsFirst ? Channel.EqualiserFirst : Channel.DynamicsFirst
    }
}
