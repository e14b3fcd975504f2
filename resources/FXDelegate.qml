import QtQuick 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Quorvel.Components 2.0
import "qrc:/javascript/EffectFunctions.js" as EffectFunctions

// The tile of an effect slot that holds an effect: its input meters, name, group, the type's
// icon or, for the delays, their tap key, and a bar in the type's colour. In edit mode the
// content fades and the tile offers to re-assign the slot.
MouseArea {
    id: delegate

    property QtObject effect: null
    property bool editMode: false
    readonly property bool dimmed: editMode
    readonly property int effectType: effect ? effect.type : Effect.None
    readonly property bool safe: effect ? effect.safeEnabled : false
    readonly property bool delayType: EffectFunctions.isDelay(effectType)
    readonly property color typeColor: EffectFunctions.colorForType(effectType)
    readonly property color barColor: safe ? colors.safe : dimmed ? colors.mediumGrey : typeColor
    readonly property QtObject receiver: effect ? effect.audioReceiver : null

    anchors.fill: parent

    Rectangle {
        objectName: "fxTileBackground"
        anchors.fill: parent
        radius: metrics.stripMargin / 2
        border.width: metrics.stripBlockSpacing
        border.color: delegate.safe ? colors.safe : colors.mediumGrey
        color: delegate.dimmed ? colors.channelLightBg : colors.mediumGrey
        opacity: delegate.pressed ? 0.8 : 1
    }

    Rectangle {
        objectName: "fxTileBar"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.rightMargin: delegate.delayType ? tapButton.width : 0
        height: metrics.marginMedium
        color: delegate.barColor
    }

    Item {
        id: content
        objectName: "fxTileContent"
        anchors.fill: parent
        anchors.margins: metrics.marginMedium
        opacity: delegate.editMode ? 0.2 : 1

        Behavior on opacity { NumberAnimation { duration: metrics.fastTime } }

        Row {
            id: meters
            objectName: "fxTileMeters"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.bottomMargin: metrics.marginMedium
            spacing: metrics.marginSmall

            Meter {
                objectName: "fxInputMeterLeft"
                width: 4
                height: meters.height
                model: delegate.receiver ? delegate.receiver.leftSocket.meter : null
            }
            Meter {
                objectName: "fxInputMeterRight"
                width: 4
                height: meters.height
                model: delegate.receiver ? delegate.receiver.rightSocket.meter : null
            }
        }

        Column {
            anchors.left: meters.right
            anchors.leftMargin: metrics.marginMedium
            anchors.right: side.left
            anchors.verticalCenter: parent.verticalCenter

            CommonText {
                objectName: "fxTileName"
                width: parent.width
                elide: Text.ElideRight
                font.pixelSize: metrics.fontSizeExtraLarge
                text: delegate.effect ? delegate.effect.name : ""
            }
            CommonText {
                objectName: "fxTileGroup"
                width: parent.width
                elide: Text.ElideRight
                color: colors.darkText
                text: delegate.effect ? delegate.effect.groupName : ""
            }
            FXRoutingLabel {
                objectName: "fxTileRouting"
                width: parent.width
                receiver: delegate.receiver
                sender: delegate.effect ? delegate.effect.audioSource : null
            }
        }

        Item {
            id: side
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: height

            Rectangle {
                objectName: "fxTileIconCircle"
                anchors.centerIn: parent
                visible: !delegate.delayType
                width: parent.width * 0.7
                height: width
                radius: width / 2
                color: "transparent"
                border.width: metrics.marginSmall
                border.color: delegate.barColor

                Image {
                    objectName: "fxTileIcon"
                    anchors.centerIn: parent
                    width: parent.width / 2
                    height: width
                    fillMode: Image.PreserveAspectFit
                    source: EffectFunctions.iconForType(delegate.effectType)
                }
            }

            TapTempoButton {
                id: tapButton
                objectName: "fxTileTapTempo"
                anchors.fill: parent
                visible: delegate.delayType
                enabled: visible && !delegate.editMode
                effect: delegate.delayType ? delegate.effect.delay : null
            }
        }
    }

    CommonText {
        objectName: "fxTileReassign"
        anchors.centerIn: parent
        visible: delegate.editMode
        font.pixelSize: metrics.fontSizeLarge
        text: qsTr("Press to re-assign") + phrase.isTranslatable
    }
}
