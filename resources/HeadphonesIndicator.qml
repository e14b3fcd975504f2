import QtQuick 2.15
import kestrune 1.0
import Kestrune.Components 1.0

// The pop-over of the headphones level: shown in the middle of the screen while the pot
// turns, and faded out when the pot has rested for a while. At the top of the pot's travel
// the level reads "Eleven".
Rectangle {
    id: indicator

    // The level in dB and its share of the pot's travel (0 to 1).
    property real dBValue: -150
    property real proportion: 0
    readonly property alias timer: closeTimer
    readonly property bool atEleven: dBValue === 11.0

    width: metrics.stripWidth * 2.5
    height: width
    radius: metrics.marginMedium
    color: colors.channelDarkBg
    opacity: closeTimer.running ? 1 : 0
    visible: opacity > 0

    Behavior on opacity {
        NumberAnimation { duration: metrics.fastTime }
    }

    onProportionChanged: closeTimer.restart()

    Timer {
        id: closeTimer
        objectName: "headphonesCloseTimer"
        interval: metrics.slowTime
    }

    Item {
        id: dial
        anchors.centerIn: parent
        width: parent.width * 0.8
        height: width

        Image {
            objectName: "headphonesRotary"
            anchors.centerIn: parent
            width: parent.width * 0.7
            height: width
            fillMode: Image.PreserveAspectFit
            source: "img/common/rotary"
            rotation: progress.angle * 180 / Math.PI
        }

        Image {
            anchors.centerIn: parent
            width: parent.width * 0.3
            height: width
            fillMode: Image.PreserveAspectFit
            source: "img/common/headphones"
        }

        CircularProgressBar {
            id: progress
            objectName: "headphonesProgress"
            anchors.fill: parent
            currentValue: indicator.proportion * 100
        }
    }

    UnitFormatter {
        id: level
        unit: Unit.Decibel
        valuePrecision: 1
        thresholdValueToShowUnit: -80
        value: indicator.dBValue
    }

    Text {
        objectName: "headphonesLevel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: metrics.marginSmall
        text: indicator.atEleven ? qsTr("Eleven") + phrase.isTranslatable
                                 : level.valueString + (level.unitString.length > 0 ? " " + level.unitString : "")
        color: colors.lightText
        font.pixelSize: metrics.fontSizeMedium
    }
}
