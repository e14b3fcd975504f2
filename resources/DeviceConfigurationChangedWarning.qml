import QtQuick 2.15
import Quorvel.Components 2.0

// Shown by the routing view when the selected port's device no longer matches the session:
// what changed and, when the device can run here, the offer to conform the session to it.
Item {
    id: warning

    property string deviceName
    property bool allowConform: false
    property string header: qsTr("Changed") + phrase.isTranslatable
    property string title: qsTr("Connected device or the IO configuration of %1 has changed").arg(deviceName)
                           + phrase.isTranslatable
    property string infoText: qsTr("If you wish to use this device in its current IO configuration, you can conform the session to hardware:")
                              + phrase.isTranslatable

    signal conformClicked()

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
                text: warning.header
            }
        }

        CommonText {
            objectName: "warningTitle"
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: metrics.fontSizeMedium
            text: warning.title
        }

        CommonText {
            objectName: "warningInfo"
            width: parent.width
            visible: warning.allowConform
            wrapMode: Text.WordWrap
            font.pixelSize: metrics.fontSizeSmall
            lineHeight: 1.2
            text: warning.infoText
        }

        ColorButton {
            objectName: "conformButton"
            visible: warning.allowConform
            width: metrics.stripWidth
            height: metrics.stripWidth
            text: qsTr("Conform") + phrase.isTranslatable
            iconSource: "qrc:/img/mainmenu/restart"
            color: colors.darkGreen
            onClicked: warning.conformClicked()
        }
    }
}
