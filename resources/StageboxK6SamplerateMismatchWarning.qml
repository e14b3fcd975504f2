import QtQuick 2.15
import Quorvel.Components 2.0

// Shown while a StageboxK6 rack sits behind a port of a console running at 96 kHz, which
// that rack cannot follow.
Column {
    id: warning

    width: metrics.stripWidth * 3
    spacing: metrics.marginMedium

    Row {
        spacing: metrics.marginMedium

        Image {
            objectName: "mismatchIcon"
            width: metrics.controlSizeSmall
            height: width
            fillMode: Image.PreserveAspectFit
            source: "qrc:/img/common/warning"
        }

        CommonText {
            objectName: "mismatchTitle"
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: metrics.fontSizeMedium
            color: colors.red
            text: qsTr("Sample Rate Mismatch") + phrase.isTranslatable
        }
    }

    CommonText {
        objectName: "mismatchText"
        width: warning.width
        wrapMode: Text.WordWrap
        font.pixelSize: metrics.fontSizeSmall
        text: qsTr("StageboxK6 works only with 48kHz sample rate. Current sample rate is 96kHz") + phrase.isTranslatable
    }
}
