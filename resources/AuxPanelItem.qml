import QtQuick 2.15
import kestrune 1.0
import Kestrune.Ranges 1.0
import Kestrune.Components 1.0
import Kestrune.ResponseCurves 1.0
import "WheelEventInterpreter.js" as WheelEventInterpreter

// One aux send as a tile: the send's name, its tap point, an optional image, a level bar and,
// for a stereo send, its pan. The wheel moves the level along the fader law, or with Alt the
// pan.
StripBlock {
    id: tile

    // The channel's send facade.
    property QtObject channelSend: null
    property bool showDetails: true
    property bool showPannerValue: nameText.lineCount < 2
    property url imageSource: ""

    readonly property bool sendOn: channelSend ? channelSend.enabled : false
    readonly property bool stereoSend: channelSend ? channelSend.isStereo : false
    readonly property color textColor: sendOn ? colors.lightText : (selected ? colors.darkGrey : colors.lightGrey)
    readonly property color fillColour: sendOn ? colors.lightText : colors.lightGrey

    function positionText(position) {
        if (position === Kestrune.Bus_PreFade)
            return qsTr("Pre Fader") + phrase.isTranslatable;
        if (position === Kestrune.Bus_PreMute)
            return qsTr("Pre Mute") + phrase.isTranslatable;
        return qsTr("Post Fader") + phrase.isTranslatable;
    }

    implicitWidth: metrics.stripWidth
    implicitHeight: metrics.outputBlockHeight

    onWheel: {
        if (!channelSend) {
            wheel.accepted = false;
            return;
        }
        const step = WheelEventInterpreter.yDelta(wheel);
        if (wheel.modifiers & Qt.AltModifier) {
            if (channelSend.pan)
                channelSend.pan.balance = channelSend.pan.balance + step;
        } else {
            channelSend.level = FaderResponseCurve.calculateOffset(channelSend.level, step);
        }
        wheel.accepted = true;
    }

    Text {
        id: nameText
        objectName: "auxPanelName"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: metrics.marginSmall
        text: tile.channelSend ? tile.channelSend.name : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideMiddle
        color: tile.textColor
        font.pixelSize: metrics.fontSizeMedium
    }

    Text {
        objectName: "auxPanelPosition"
        visible: tile.showDetails
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: nameText.bottom
        anchors.margins: metrics.marginSmall
        text: tile.channelSend ? tile.positionText(tile.channelSend.type) : ""
        color: tile.textColor
        font.pixelSize: metrics.fontSizeExtraSmall
    }

    Image {
        objectName: "auxPanelImage"
        visible: tile.imageSource.toString().length > 0
        anchors.centerIn: parent
        width: metrics.controlSizeMedium
        height: width
        fillMode: Image.PreserveAspectFit
        source: tile.imageSource
    }

    Panner {
        objectName: "auxPanelPanner"
        visible: tile.stereoSend && tile.showDetails
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: levelBar.top
        anchors.margins: metrics.marginSmall
        value: tile.channelSend && tile.channelSend.pan ? tile.channelSend.pan.balance : 0
        showValue: tile.showPannerValue
        enabled: tile.sendOn
        fillColor: tile.fillColour
        textColor: tile.textColor
    }

    GainIndicator {
        id: levelBar
        objectName: "auxPanelLevelBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: metrics.marginSmall
        height: 4
        value: tile.channelSend ? tile.channelSend.level : GainRange.MinValue
        indicatorColor: tile.fillColour
    }
}
