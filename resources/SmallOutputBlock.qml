import QtQuick 2.15

// A small output block: the channel name on two lines, its gang colour, a red bar while
// muted or a green one while soloed, and the meters of a given meter object.
StripBlock {
    id: smallBlock

    // The channel facade.
    property QtObject channel: null
    // A meter object with left, right and, for LCR or LRM, center meters.
    property QtObject meterModel: null
    // The meter layout: 0 mono, 1 stereo, 2 LCR, 3 LRM.
    property int meterMode: 1

    implicitWidth: metrics.stripWidth
    implicitHeight: metrics.stripBlockHeightSmall

    GangIndicator {
        objectName: "smallGangColourBar"
        visible: smallBlock.channel ? smallBlock.channel.belongsToGang : false
        anchors.top: parent.top
        gangColor: smallBlock.channel ? smallBlock.channel.gangColor : "transparent"
    }

    Text {
        objectName: "smallOutputName"
        anchors.left: parent.left
        anchors.right: meters.left
        anchors.top: parent.top
        anchors.margins: metrics.marginSmall
        text: smallBlock.channel ? smallBlock.channel.name : ""
        color: colors.lightText
        font.pixelSize: metrics.fontSizeSmall
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    StereoMeter {
        id: meters
        objectName: "smallOutputMeters"
        visible: smallBlock.meterModel !== null
        anchors.right: parent.right
        anchors.rightMargin: metrics.marginSmall
        anchors.top: parent.top
        anchors.topMargin: metrics.marginSmall
        anchors.bottom: indicator.top
        anchors.bottomMargin: metrics.marginSmall
        meterWidth: metrics.meterThicknessExtraSmall
        model: smallBlock.meterModel
        mode: smallBlock.meterMode
    }

    MuteSoloIndicator {
        id: indicator
        objectName: "smallMuteSoloIndicator"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 4
        muteEnabled: smallBlock.channel ? smallBlock.channel.muteEnabled : false
        soloEnabled: smallBlock.channel ? smallBlock.channel.soloEnabled : false
    }
}
