import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// How a MADI port transmits: chosen by the card (Auto), by the stage rack (Rack) or fixed
// for a 64-channel MADI device (Madi64) at the rate that device runs at.
Column {
    id: control

    property var port: null
    property var cardModel: null

    readonly property bool hasPort: port !== null && port !== undefined
    readonly property bool hasCard: cardModel !== null && cardModel !== undefined
    readonly property int mode: hasPort ? port.madiTransmitMode : Port.Auto
    readonly property bool fixedMode: hasPort && mode !== Port.Auto && mode !== Port.Pilotra

    function choose(transmitMode) {
        if (hasPort)
            port.madiTransmitMode = transmitMode;
    }

    spacing: metrics.marginLarge

    CommonText {
        objectName: "madiModeHeader"
        font.pixelSize: metrics.fontSizeMedium
        text: qsTr("MADI operation mode") + phrase.isTranslatable
    }

    Row {
        spacing: metrics.marginLarge

        ModeButton {
            objectName: "autoButton"
            text: qsTr("Auto") + phrase.isTranslatable
            checked: control.hasPort && control.mode === Port.Auto
            onClicked: control.choose(Port.Auto)
        }

        ModeButton {
            objectName: "rackButton"
            text: qsTr("Rack") + phrase.isTranslatable
            checked: control.hasPort && control.mode === Port.Pilotra
            onClicked: control.choose(Port.Pilotra)
        }

        ModeButton {
            objectName: "madi64Button"
            visible: !(control.hasCard && control.cardModel.rackConnected)
            text: "Madi64"
            checked: control.fixedMode
            onClicked: control.choose(Port.Madi48K)
        }
    }

    CommonText {
        objectName: "connectedDeviceLine"
        visible: control.fixedMode
        font.pixelSize: metrics.fontSizeSmall
        text: qsTr("Connected device at") + phrase.isTranslatable
    }

    Row {
        objectName: "deviceRateRow"
        visible: control.fixedMode
        spacing: metrics.marginLarge

        ModeButton {
            objectName: "rate48Button"
            text: "48k"
            checked: control.mode === Port.Madi48K
            onClicked: control.choose(Port.Madi48K)
        }

        ModeButton {
            objectName: "rate96SmuxButton"
            text: "96k\nSMUX"
            checked: control.mode === Port.Madi96SMUX
            onClicked: control.choose(Port.Madi96SMUX)
        }

        ModeButton {
            objectName: "rate96HighSpeedButton"
            text: "96k\nH.Speed"
            checked: control.mode === Port.Madi96HighSpeed
            onClicked: control.choose(Port.Madi96HighSpeed)
        }
    }

    CommonText {
        objectName: "conversionLine"
        visible: control.hasCard && control.cardModel.autoSRCEnabled
        font.pixelSize: metrics.fontSizeSmall
        color: control.hasCard && control.cardModel.samplerateConversionActive ? colors.green : colors.lightText
        text: (control.hasCard && control.cardModel.samplerateConversionActive
               ? qsTr("Sample Rate Conversion Active") : qsTr("Sample Rate Conversion Inactive")) + phrase.isTranslatable
    }

    component ModeButton: TextButton {
        width: metrics.stripWidth
        height: metrics.stripBlockHeightSmall
        color: checked ? colors.menuButtonChecked : containsPress ? colors.pushButtonPressed : colors.pushButton
    }
}
