import QtQuick 2.15
import Quorvel.Components 2.0

// Edits the UDP ports a RAZID card sends and receives on: whole numbers from 1 to 65535.
Dialog {
    id: dialog

    property string sendPort
    property string receivePort
    readonly property bool allAcceptable: sendField.acceptableInput && receiveField.acceptableInput

    signal okClicked(string sendPort, string receivePort)

    function update() {
        if (!allAcceptable)
            return;
        var send = sendField.text;
        var receive = receiveField.text;
        viewStack.closeView(dialog);
        okClicked(send, receive);
    }

    title: qsTr("RAZID Ports") + phrase.isTranslatable

    Component.onCompleted: sendField.focusInput()
    onVisibleChanged: {
        if (visible)
            sendField.focusInput();
    }

    Rectangle {
        objectName: "portSettingsFrame"
        anchors.centerIn: parent
        width: metrics.stripWidth * 4
        height: metrics.stripWidth * 2.5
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
            spacing: metrics.marginLarge

            CommonText {
                objectName: "portSettingsHeading"
                font.pixelSize: metrics.fontSizeLarge
                text: qsTr("RAZID port settings") + phrase.isTranslatable
            }

            Grid {
                columns: 2
                columnSpacing: metrics.marginLarge
                rowSpacing: metrics.marginMedium
                verticalItemAlignment: Grid.AlignVCenter

                CommonText {
                    font.pixelSize: metrics.fontSizeMedium
                    text: qsTr("Send Port:") + phrase.isTranslatable
                }
                PortField {
                    id: sendField
                    objectName: "sendPortField"
                    text: dialog.sendPort
                    onReturnPressed: receiveField.focusInput()
                }

                CommonText {
                    font.pixelSize: metrics.fontSizeMedium
                    text: qsTr("Receive Port:") + phrase.isTranslatable
                }
                PortField {
                    id: receiveField
                    objectName: "receivePortField"
                    text: dialog.receivePort
                }
            }
        }

        Row {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: metrics.marginMedium
            spacing: metrics.marginMedium

            TextButton {
                objectName: "portCancelButton"
                width: metrics.stripWidth
                height: metrics.stripBlockHeightSmall
                text: qsTr("Cancel") + phrase.isTranslatable
                onClicked: viewStack.closeView(dialog)
            }

            TextButton {
                objectName: "portUpdateButton"
                width: metrics.stripWidth
                height: metrics.stripBlockHeightSmall
                enabled: dialog.allAcceptable
                text: qsTr("Update") + phrase.isTranslatable
                onClicked: dialog.update()
            }
        }
    }

    component PortField: Rectangle {
        id: box

        property alias text: input.text
        readonly property alias acceptableInput: input.acceptableInput

        signal returnPressed()

        function focusInput() {
            input.forceActiveFocus();
        }

        width: metrics.stripWidth * 1.5
        height: metrics.stripBlockHeightSmall
        radius: metrics.stripMargin / 2
        color: colors.lightText
        border.width: input.activeFocus ? 2 : 0
        border.color: colors.razid

        TextInput {
            id: input
            objectName: "portInput"
            anchors.fill: parent
            anchors.margins: metrics.marginSmall
            verticalAlignment: TextInput.AlignVCenter
            font.pixelSize: metrics.fontSizeMedium
            color: colors.background
            maximumLength: 5
            inputMethodHints: Qt.ImhDigitsOnly
            validator: IntValidator { bottom: 1; top: 65535 }
            onAccepted: box.returnPressed()
        }
    }
}
