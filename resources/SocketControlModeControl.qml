import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// Switches a port between full control of its sockets and receiving only. A port without
// that choice shows full control, greyed, and ignores clicks.
Column {
    id: control

    property var port: null

    readonly property bool hasMode: port !== null && port !== undefined && port.hasSocketControlMode
    readonly property color accent: hasMode ? colors.socketControlMode : colors.mediumGrey

    spacing: 24

    CommonText {
        objectName: "controlModeHeader"
        font.pixelSize: metrics.fontSizeMedium
        color: control.hasMode ? colors.lightText : colors.mediumGrey
        text: "Port control mode" + phrase.isTranslatable
    }

    Row {
        spacing: 24

        ModeButton {
            objectName: "fullButton"
            label: "Full"
            imageSource: "qrc:/img/routing/control_mode_full"
            checked: control.port !== null && control.port !== undefined
                     && (!control.hasMode || control.port.socketControlMode === Port.Full)
            onClicked: {
                if (control.hasMode)
                    control.port.socketControlMode = Port.Full;
            }
        }

        ModeButton {
            objectName: "receiveButton"
            label: "Receive"
            imageSource: "qrc:/img/routing/control_mode_receive_only"
            checked: control.hasMode && control.port.socketControlMode === Port.ReadOnly
            onClicked: {
                if (control.hasMode)
                    control.port.socketControlMode = Port.ReadOnly;
            }
        }
    }

    // A square image button with its label below; checked, it is outlined and filled in the
    // accent colour.
    component ModeButton: Column {
        id: button

        property string label
        property url imageSource
        property bool checked: false

        signal clicked()

        spacing: metrics.marginSmall

        Rectangle {
            objectName: "modeButtonFrame"
            width: metrics.controlSizeExtraLarge
            height: width
            radius: metrics.marginSmall
            border.width: 2
            border.color: button.checked ? control.accent : colors.darkGrey
            color: button.checked ? Qt.darker(control.accent, 1.2) : colors.channelDarkBg
            opacity: mouseArea.pressed ? 0.8 : 1.0

            Image {
                anchors.centerIn: parent
                width: parent.width * 0.6
                height: width
                fillMode: Image.PreserveAspectFit
                source: button.imageSource
            }

            MouseArea {
                id: mouseArea
                objectName: "modeButtonMouseArea"
                anchors.fill: parent
                onClicked: button.clicked()
            }
        }

        CommonText {
            objectName: "modeButtonLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: metrics.fontSizeSmall
            color: control.hasMode ? colors.lightText : colors.lightGrey
            text: button.label + phrase.isTranslatable
        }
    }
}
