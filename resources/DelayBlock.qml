import QtQuick 2.15
import Kestrune.Ranges 1.0
import "ValueFormatter.js" as ValueFormatter

// A channel's input delay in the input-processing column: the time, "Delay", the distance
// sound travels in that time and a bar over the input delay range; light while the delay is
// on. A click opens the input-processing page.
StripBlock {
    id: delayBlock

    // The input facade of the channel.
    property QtObject input: null
    property bool safe: false

    readonly property real delay: input ? input.delay : 0
    readonly property bool delayOn: input ? input.delayEnabled : false
    readonly property color textColor: delayOn ? colors.lightText : colors.lightGrey

    implicitWidth: 120
    implicitHeight: 60
    onClicked: openInputProcessingView()

    Rectangle {
        objectName: "delaySafeBorder"
        anchors.fill: parent
        visible: delayBlock.safe
        color: "transparent"
        border.color: colors.darkRed
        border.width: 2
    }

    Column {
        x: metrics.marginSmall
        y: metrics.marginSmall
        width: parent.width - 2 * metrics.marginSmall

        Text {
            objectName: "delayTime"
            width: parent.width
            textFormat: Text.RichText
            text: ValueFormatter.formatMilliseconds(delayBlock.delay)
            color: delayBlock.textColor
            font.pixelSize: metrics.fontSizeMedium
        }
        Text {
            objectName: "delayTitle"
            text: qsTr("Delay") + phrase.isTranslatable
            color: delayBlock.textColor
            font.pixelSize: metrics.fontSizeSmall
        }
        Text {
            objectName: "delayDistance"
            text: (delayBlock.delay * 340.3).toFixed(2) + " m"
            color: delayBlock.textColor
            font.pixelSize: metrics.fontSizeExtraSmall
        }
    }

    Rectangle {
        objectName: "delayBar"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        height: 3
        width: parent.width * Math.max(0, Math.min(1, (delayBlock.delay - DelayRange.InputDelayMinTime)
                                                      / (DelayRange.InputDelayMaxTime - DelayRange.InputDelayMinTime)))
        color: delayBlock.textColor
    }
}
