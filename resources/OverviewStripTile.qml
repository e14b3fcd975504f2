import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// The face of a strip in the overview and the pickers: the channel's name on its kind's
// colour, its gang colour bar at the top and a red mute or green solo bar at the bottom.
Rectangle {
    id: tile

    property QtObject channel: null
    property bool active: false

    readonly property int stripType: channel ? channel.type : Kestrune.StripTypeEmpty

    color: active ? colors.channelShades(stripType, 0) : colors.channelLightBg
    border.color: colors.channelColor(stripType)
    border.width: 1

    GangIndicator {
        objectName: "tileGangBar"
        anchors.top: parent.top
        gangColor: tile.channel ? tile.channel.gangColor : "transparent"
        visible: !!tile.channel && tile.channel.belongsToGang
    }

    CommonText {
        objectName: "tileName"
        anchors.fill: parent
        anchors.margins: metrics.marginSmall
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        maximumLineCount: 2
        elide: Text.ElideRight
        text: tile.channel ? tile.channel.name : ""
    }

    // Marks of a channel in a control group and of a channel with bus assigns.
    Row {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: metrics.marginSmall
        spacing: metrics.marginSmall

        Text {
            objectName: "tileControlGroupMark"
            visible: !!tile.channel && !!tile.channel.inControlGroup
            color: colors.cgChannel
            font.pixelSize: metrics.fontSizeExtraSmall
            text: "CG"
        }

        Text {
            objectName: "tileBusAssignMark"
            visible: !!tile.channel && !!tile.channel.sends && tile.channel.sends.hasBusAssigns
            color: colors.groupChannel
            font.pixelSize: metrics.fontSizeExtraSmall
            text: "G"
        }
    }

    Rectangle {
        objectName: "tileMuteSoloBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 4
        visible: !!tile.channel && (tile.channel.soloEnabled || tile.channel.muteEnabled)
        color: tile.channel && tile.channel.soloEnabled ? colors.green : colors.red
    }
}
