import QtQuick 2.5
import Quorvel.Components 2.0

// Asks for the address and port of a new connection; "Done" is enabled for a valid address.
Dialog {
    id: dialog

    property alias maximumLength: addressField.maximumLength
    property alias validator: addressField.validator
    property alias address: addressField.text
    readonly property alias ipValid: addressField.acceptableInput
    property alias port: portField.text

    signal okClicked(string address, string port)

    function accept() {
        var newAddress = addressField.text
        var newPort = portField.text
        dialog.closeView()
        dialog.okClicked(newAddress, newPort)
    }

    onVisibleChanged: {
        if (visible)
            addressField.forceActiveFocus()
    }

    Rectangle {
        objectName: "connectionFrame"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: metrics.marginExtraLarge * 3
        width: metrics.stripWidth * 4
        height: metrics.stripWidth * 3.3
        radius: metrics.stripMargin
        color: colors.channelLightBg

        MouseArea {
            anchors.fill: parent
        }

        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: metrics.stripMargin
            spacing: metrics.marginMedium

            Text {
                width: parent.width
                font.pixelSize: metrics.fontSizeLarge
                color: colors.lightText
                text: qsTr("Enter IP address") + phrase.isTranslatable
            }

            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                font.pixelSize: metrics.fontSizeMedium
                color: colors.darkText
                text: qsTr("IPv4 address (e.g. 192.168.0.101):") + phrase.isTranslatable
            }

            Rectangle {
                width: parent.width
                height: metrics.stripBlockHeightSmall
                radius: metrics.stripBlockHeightSmall / 2
                color: colors.channelDarkBg

                InputLabel {
                    id: addressField
                    objectName: "addressField"
                    anchors.fill: parent
                    anchors.leftMargin: metrics.stripMargin
                    anchors.rightMargin: metrics.stripMargin
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: metrics.fontSizeMedium
                    color: colors.lightText
                    maximumLength: 15
                    validator: RegExpValidator {
                        regExp: settings.ipAddressRegExp
                    }
                    onAccepted: portField.forceActiveFocus()
                }
            }

            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                font.pixelSize: metrics.fontSizeMedium
                color: colors.darkText
                text: qsTr("Port (In the range 1-65535)") + phrase.isTranslatable
            }

            Rectangle {
                width: parent.width
                height: metrics.stripBlockHeightSmall
                radius: metrics.stripBlockHeightSmall / 2
                color: colors.channelDarkBg

                InputLabel {
                    id: portField
                    objectName: "portField"
                    anchors.fill: parent
                    anchors.leftMargin: metrics.stripMargin
                    anchors.rightMargin: metrics.stripMargin
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: metrics.fontSizeMedium
                    color: colors.lightText
                    validator: IntValidator {
                        bottom: 1
                        top: 65535
                    }
                    onAccepted: if (dialog.ipValid) dialog.accept()
                }
            }
        }

        ColorButton {
            objectName: "cancelButton"
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            width: metrics.stripWidth
            height: metrics.stripWidth
            visible: dialog.allowCancelling
            enabled: dialog.allowCancelling
            text: qsTr("Cancel") + phrase.isTranslatable
            iconSource: "qrc:///Quorvel/components/img/cross"
            color: colors.darkRed
            onClicked: viewStack.pop()
        }

        ColorButton {
            objectName: "doneButton"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: metrics.stripWidth
            height: metrics.stripWidth
            enabled: dialog.ipValid
            text: qsTr("Done") + phrase.isTranslatable
            iconSource: "qrc:///Quorvel/components/img/checkmark"
            color: colors.darkGreen
            onClicked: dialog.accept()
        }
    }
}
