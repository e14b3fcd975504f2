import QtQuick 2.15
import Quorvel.Components 2.0

// A delay effect's own tap key: the time between two presses becomes the delay. Every press
// after the first sets the delay to the time since the press before it; presses more than
// five seconds apart start a new pair. Shows the tempo the delay makes.
Item {
    id: button

    // The delay parameters of an effect slot.
    property QtObject effect: null
    // Where press times come from: an object with now() in milliseconds; the system clock
    // when none is given.
    property QtObject clock: null
    readonly property int forgetInterval: 5001
    // The press times not yet used up, oldest first.
    property var pressTimes: []

    implicitWidth: metrics.controlSizeExtraExtraLarge
    implicitHeight: metrics.controlSizeExtraExtraLarge

    function now() {
        return clock ? clock.now() : Date.now();
    }

    function tap() {
        if (!effect)
            return;
        var times = pressTimes.slice();
        times.push(now());
        if (times.length === 2) {
            effect.delay = (times[1] - times[0]) / 1000;
            times.shift();
        }
        pressTimes = times;
        forgetTimer.restart();
    }

    Timer {
        id: forgetTimer
        objectName: "tapTempoForgetTimer"
        interval: button.forgetInterval
        onTriggered: button.pressTimes = []
    }

    Column {
        anchors.centerIn: parent
        spacing: metrics.marginSmall

        Rectangle {
            objectName: "tapTempoSymbol"
            anchors.horizontalCenter: parent.horizontalCenter
            width: button.width / 2
            height: width
            radius: width / 2
            color: "transparent"
            border.width: metrics.marginSmall
            border.color: colors.delayTime
            opacity: tapArea.pressed ? 0.6 : 1

            Rectangle {
                anchors.centerIn: parent
                width: parent.width / 3
                height: width
                radius: width / 2
                color: colors.delayTime
            }
        }

        CommonText {
            objectName: "tapTempoValue"
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: metrics.fontSizeMedium
            text: button.effect && button.effect.delay > 0 ? (60 / button.effect.delay).toFixed(0) + "BPM" : ""
        }

        CommonText {
            objectName: "tapTempoTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: metrics.fontSizeSmall
            text: qsTr("Tap Tempo") + phrase.isTranslatable
        }
    }

    MouseArea {
        id: tapArea
        objectName: "tapTempoArea"
        anchors.fill: parent
        onPressed: button.tap()
    }
}
