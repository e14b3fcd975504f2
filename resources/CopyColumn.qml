import QtQuick 2.15
import Quorvel.Components 2.0

// A column of copy or safe blocks under its header; an insert column shows its letter.
Column {
    id: column

    property string header
    property string letter: ""
    default property alias blocks: content.data

    spacing: metrics.stripBlockSpacing

    Row {
        height: metrics.controlSizeLarge
        spacing: metrics.marginSmall

        CommonText {
            objectName: "columnHeader"
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: metrics.fontSizeMedium
            text: column.header
        }

        LetterCircle {
            objectName: "columnLetter"
            anchors.verticalCenter: parent.verticalCenter
            visible: column.letter !== ""
            letter: column.letter
        }
    }

    Column {
        id: content
        spacing: metrics.stripBlockSpacing
    }
}
