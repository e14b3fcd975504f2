import QtQuick 2.15
import Quorvel.Components 2.0

// Shown by the routing view when the selected port has lost its device: which device is gone
// and the offer to remove it, with its routes, from the session.
Item {
    id: warning

    property string deviceName
    property string portName
    readonly property bool named: deviceName !== "" && portName !== ""

    signal removeClicked()

    implicitWidth: metrics.stripWidth * 5
    implicitHeight: content.height

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: metrics.marginLarge

        Row {
            spacing: metrics.marginMedium

            Image {
                objectName: "warningImage"
                width: metrics.controlSizeMedium
                height: width
                fillMode: Image.PreserveAspectFit
                source: "qrc:/img/common/warning"
            }

            CommonText {
                objectName: "warningHeader"
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: metrics.fontSizeLarge
                text: qsTr("Disconnected") + phrase.isTranslatable
            }
        }

        CommonText {
            objectName: "warningTitle"
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: metrics.fontSizeMedium
            text: (warning.named ? qsTr("%1 is no longer connected to %2").arg(warning.deviceName).arg(warning.portName)
                                 : qsTr("No device connected"))
                  + phrase.isTranslatable
        }

        CommonText {
            objectName: "warningInfo"
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: metrics.fontSizeSmall
            lineHeight: 1.2
            text: (warning.named ? qsTr("Reconnect this device to continue using it. Alternatively you can remove it and any routes associated with it from this session:")
                                 : "")
                  + phrase.isTranslatable
        }

        ColorButton {
            objectName: "removeButton"
            visible: warning.named
            width: metrics.stripWidth
            height: metrics.stripWidth
            text: qsTr("Remove") + phrase.isTranslatable
            iconSource: "qrc:/img/common/clear"
            color: colors.darkRed
            onClicked: warning.removeClicked()
        }
    }
}
