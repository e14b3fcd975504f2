import QtQuick 2.15
import kestrune 1.0
import Kestrune.Ranges 1.0
import Kestrune.Components 1.0

// One aux send of a strip's send list: the send name with its tap point, or its level while
// the block is active, a level bar and, for a stereo send, a thin pan bar above it.
StripBlock {
    id: block

    property real level: GainRange.MinValue
    property bool sendEnabled: false
    property bool sendsSafe: false
    property string name
    property int type: Kestrune.Bus_PostFade
    property bool isStereo: false
    property real panValue: 0

    readonly property color textColor: sendEnabled ? colors.lightText
                                                   : (active ? colors.meterBackground : colors.lightGrey)
    readonly property color fillColour: sendEnabled ? colors.lightText : colors.lightGrey

    implicitWidth: metrics.stripWidth
    implicitHeight: metrics.stripBlockHeightSmall

    SafeCircle {
        id: safeMark
        objectName: "sendSafe"
        visible: block.sendsSafe
        anchors.left: parent.left
        anchors.leftMargin: metrics.marginExtraSmall
        anchors.verticalCenter: nameText.verticalCenter
    }

    Text {
        id: nameText
        objectName: "sendName"
        anchors.left: block.sendsSafe ? safeMark.right : parent.left
        anchors.leftMargin: metrics.marginExtraSmall
        anchors.right: tag.left
        anchors.top: parent.top
        anchors.topMargin: metrics.marginExtraSmall
        text: block.name
        textFormat: Text.PlainText
        elide: Text.ElideMiddle
        color: block.textColor
        font.pixelSize: metrics.fontSizeSmall
    }

    Item {
        id: tag
        anchors.right: parent.right
        anchors.rightMargin: metrics.marginExtraSmall
        anchors.verticalCenter: nameText.verticalCenter
        width: block.active ? levelText.width : positionText.implicitWidth
        height: nameText.height

        Text {
            id: positionText
            objectName: "sendPosition"
            visible: !block.active
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: block.type === Kestrune.Bus_PreFade ? qsTr("pre") + phrase.isTranslatable
                : block.type === Kestrune.Bus_PreMute ? qsTr("pre-m") + phrase.isTranslatable : ""
            font.capitalization: Font.AllUppercase
            font.pixelSize: metrics.fontSizeExtraSmall
            color: block.textColor
        }

        UnitFormatter {
            id: levelFormat
            unit: Unit.Decibel
            valuePrecision: 1
            value: block.level
        }

        Text {
            id: levelText
            objectName: "sendLevel"
            visible: block.active
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 50
            horizontalAlignment: Text.AlignRight
            text: levelFormat.valueString + " " + levelFormat.unitString
            font.pixelSize: metrics.fontSizeExtraSmall
            color: block.textColor
        }
    }

    Loader {
        id: pannerLoader
        objectName: "sendPannerLoader"
        active: block.isStereo
        asynchronous: true
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: levelBar.top
        anchors.margins: metrics.marginExtraSmall
        height: 4

        sourceComponent: Panner {
            objectName: "sendPanner"
            value: block.panValue
            showValue: false
            enabled: block.sendEnabled
            fillColor: block.fillColour
        }
    }

    GainIndicator {
        id: levelBar
        objectName: "sendLevelBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: metrics.marginExtraSmall
        height: 4
        value: block.level
        indicatorColor: block.fillColour
    }
}
