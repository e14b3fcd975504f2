import QtQuick 2.15
import Quorvel.Components 2.0

// Shown while a three-leg channel is being routed to an effect: effects take two legs, so the
// centre or mono leg is lost.
Row {
    id: warning

    spacing: metrics.marginMedium

    Image {
        objectName: "dropOutIcon"
        width: metrics.controlSizeMedium
        height: width
        fillMode: Image.PreserveAspectFit
        source: "qrc:/img/common/warning"
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: metrics.marginSmall

        CommonText {
            objectName: "dropOutHeading"
            font.pixelSize: metrics.fontSizeMedium
            color: colors.red
            text: qsTr("Audio Leg Dropout") + phrase.isTranslatable
        }

        CommonText {
            objectName: "dropOutText"
            width: metrics.stripWidth * 4
            wrapMode: Text.WordWrap
            font.pixelSize: metrics.fontSizeSmall
            text: qsTr("Routing LCR or LRM to an effect will lose the centre/mono leg as effects are stereo only")
                  + phrase.isTranslatable
        }
    }
}
