import QtQuick 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Quorvel.Components 2.0

// The input-processing column of the channel set-up page: the filters, the balance and width
// of a stereo input channel, the delay and the tube block, each marked while recall-safe and
// opening the input-processing page when clicked; below them, for input channels, the gain
// tracking switch.
Column {
    id: column

    // The channel facade.
    property QtObject channel: null
    property var shades: []

    readonly property int channelType: channel ? channel.type : Kestrune.StripTypeEmpty
    readonly property bool isInput: channelType === Kestrune.StripTypeInput
    readonly property bool isSolo: channelType === Kestrune.StripTypeSolo
    readonly property bool stereoInput: isInput && channel.isStereo
    readonly property QtObject safes: channel ? channel.safes : null
    readonly property QtObject passBand: channel && channel.eq ? channel.eq.passBand : null
    readonly property QtObject input: channel ? channel.input : null
    readonly property bool gainTrackingOn: input ? input.gainTrackingEnabled : false
    readonly property int blockHeight: metrics.stripBlockHeightSmall

    width: metrics.stripWidth
    spacing: metrics.stripBlockSpacing

    Text {
        objectName: "inputProcessingTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("Input Processing") + phrase.isTranslatable
        color: colors.lightText
        font.pixelSize: metrics.fontSizeSmall
    }

    StripBlock {
        id: filterBlock
        objectName: "filterBlock"

        readonly property bool highPassOn: column.passBand ? column.passBand.highPassEnabled : false
        readonly property bool lowPassOn: column.passBand ? column.passBand.lowPassEnabled : false

        width: parent.width
        height: column.blockHeight
        shades: column.shades
        onClicked: openInputProcessingView()

        EqGraphModel {
            id: graphModel
            eqModel: column.channel ? column.channel.eq : null
            width: filterBlock.width
            height: filterBlock.height
        }

        PassbandGraph {
            objectName: "filterGraph"
            anchors.fill: parent
            graphModel: graphModel
            curveColor: filterBlock.highPassOn || filterBlock.lowPassOn ? colors.lightText : colors.lightGrey
            fillColor: "transparent"
            lineWidth: 2
        }

        UnitFormatter {
            id: highPassText
            unit: Unit.Frequency
            value: column.passBand ? column.passBand.highPassFrequency : 0
        }
        UnitFormatter {
            id: lowPassText
            unit: Unit.Frequency
            value: column.passBand ? column.passBand.lowPassFrequency : 0
        }

        Text {
            objectName: "highPassFrequency"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: metrics.marginSmall
            text: highPassText.valueString + " " + highPassText.unitString
            color: filterBlock.highPassOn ? colors.lightText : colors.lightGrey
            font.pixelSize: metrics.fontSizeExtraSmall
        }
        Text {
            objectName: "lowPassFrequency"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: metrics.marginSmall
            text: lowPassText.valueString + " " + lowPassText.unitString
            color: filterBlock.lowPassOn ? colors.lightText : colors.lightGrey
            font.pixelSize: metrics.fontSizeExtraSmall
        }

        Rectangle {
            objectName: "filterSafeBorder"
            anchors.fill: parent
            visible: column.safes ? column.safes.filtersSafeEnabled : false
            color: "transparent"
            border.color: colors.darkRed
            border.width: 2
        }
    }

    WidthAndBalanceBlock {
        objectName: "widthAndBalanceBlock"
        visible: column.stereoInput
        width: parent.width
        height: column.blockHeight
        shades: column.shades
        input: column.input
        safe: column.safes ? column.safes.balanceAndWidthSafeEnabled : false
    }

    DelayBlock {
        objectName: "delayBlock"
        width: parent.width
        height: column.blockHeight
        shades: column.shades
        input: column.input
        safe: column.safes ? column.safes.delaySafeEnabled : false
    }

    ValvoraBlock {
        objectName: "valvoraBlock"
        visible: !column.isSolo && valvora !== null
        width: parent.width
        height: column.blockHeight
        shades: column.shades
        valvora: column.channel ? column.channel.valvora : null
        safe: column.safes ? column.safes.valvoraSafeEnabled : false
    }

    ColorButton {
        objectName: "gainTrackingButton"
        visible: column.isInput
        width: parent.width
        // Room for the icon and two lines of text below the blocks.
        height: width
        text: (column.gainTrackingOn ? qsTr("GainTracking On") : qsTr("GainTracking Off")) + phrase.isTranslatable
        iconSource: column.gainTrackingOn ? "img/channelsetup/gaintracking-on" : "img/channelsetup/gaintracking-off"
        color: column.gainTrackingOn ? colors.gainTracking : colors.lightGrey
        onClicked: column.input.gainTrackingEnabled = !column.input.gainTrackingEnabled
    }
}
