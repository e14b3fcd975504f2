import QtQuick 2.15
import Quorvel.Components 2.0

// An effect slot without an effect.
MouseArea {
    id: delegate

    property bool editMode: false

    anchors.fill: parent

    Rectangle {
        objectName: "fxEmptyBackground"
        anchors.fill: parent
        radius: metrics.stripMargin / 2
        border.width: metrics.stripBlockSpacing
        border.color: colors.mediumGrey
        color: delegate.pressed ? colors.channelDarkBg : colors.channelLightBg
    }

    Column {
        anchors.centerIn: parent

        CommonText {
            objectName: "fxEmptyText"
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: metrics.fontSizeMedium
            text: qsTr("Empty") + phrase.isTranslatable
        }

        CommonText {
            objectName: "fxEmptyHint"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: delegate.enabled
            font.pixelSize: metrics.fontSizeSmall
            color: colors.darkText
            opacity: delegate.editMode ? 1.0 : 0.3
            text: qsTr("Tap to assign") + phrase.isTranslatable

            Behavior on opacity { NumberAnimation { duration: metrics.fastTime } }
        }
    }
}
