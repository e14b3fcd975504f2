import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0
import Quorvel.Worksurface 1.0

// The on-screen control strip of the desktop window: a pan rotary (a press and release
// without a turn toggles the balance), the channel name, a mute button and a fader on the
// fader law; a double click on the fader sets it to 0 dB.
Rectangle {
    id: strip

    // The channel facade.
    property QtObject channel: null
    readonly property bool isInput: channel ? channel.type === Kestrune.StripTypeInput : false
    readonly property QtObject pan: isInput && channel.output ? channel.output.pan : null

    implicitWidth: metrics.stripWidth
    implicitHeight: column.implicitHeight + 2 * metrics.marginSmall
    radius: metrics.marginSmall
    color: colors.channelDarkBg
    border.width: 2
    border.color: colors.darkText

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: metrics.marginSmall
        spacing: metrics.marginSmall

        Rotary {
            id: rotary
            objectName: "controlStripRotary"
            // Set by a turn between the press and the release.
            property bool turnedWhilePressed: false

            anchors.horizontalCenter: parent.horizontalCenter
            width: metrics.controlSizeSmall
            height: width
            enabled: strip.pan !== null
            color: strip.isInput ? colors.channelColor(strip.channel.type) : colors.darkGrey

            onPressed: turnedWhilePressed = false
            onRotaryTurned: {
                turnedWhilePressed = true;
                if (strip.pan)
                    strip.pan.balance = strip.pan.balance + amount;
            }
            onReleased: {
                if (!turnedWhilePressed && strip.pan)
                    strip.pan.toggleBalance();
                turnedWhilePressed = false;
            }
        }

        CommonText {
            objectName: "controlStripName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: strip.channel ? strip.channel.name : ""
        }

        Image {
            objectName: "controlStripMute"
            anchors.horizontalCenter: parent.horizontalCenter
            width: metrics.controlSizeSmall / 2
            height: width
            fillMode: Image.PreserveAspectFit
            source: "img/common/mute"
            enabled: strip.channel !== null
            opacity: enabled ? 1 : 0.5
            readonly property color tint: strip.channel && strip.channel.muteEnabled ? colors.darkRed : colors.lightGrey

            Rectangle {
                objectName: "controlStripMuteTint"
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: parent.tint
            }

            MouseArea {
                anchors.fill: parent
                onPressed: {
                    if (strip.channel)
                        strip.channel.muteEnabled = !strip.channel.muteEnabled;
                }
            }
        }

        SimpleFader {
            objectName: "controlStripFader"
            width: parent.width
            height: 400
            enabled: strip.channel !== null
            value: strip.channel ? ResponseCurve.dBtoLinearConversion(strip.channel.faderGain, ResponseCurve.Default) : 0
            onFaderMoved: {
                if (strip.channel)
                    strip.channel.faderGain = ResponseCurve.linearTodBConversion(faderValue, ResponseCurve.Default);
            }
            onDoubleClicked: {
                if (strip.channel)
                    strip.channel.faderGain = 0;
            }
        }
    }
}
