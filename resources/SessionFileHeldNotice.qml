import QtQuick 2.15

// Told while another program (a backup tool, an SQLite shell) holds the session file: which
// file, and that the changes wait for it without being lost. It takes no input, so the
// console goes on being played underneath, and goes once the file is free.
Rectangle {
    id: notice

    readonly property string heldFile: sessionManager.heldSessionFile

    width: metrics.stripWidth * 8
    height: column.implicitHeight + 2 * metrics.marginMedium
    radius: metrics.marginMedium
    color: colors.channelDarkBg
    border.color: colors.snapshotColumn
    border.width: 3
    visible: heldFile.length > 0

    Column {
        id: column

        anchors.centerIn: parent
        width: parent.width - 2 * metrics.marginMedium
        spacing: metrics.marginSmall

        Text {
            objectName: "sessionFileHeldTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("The session file is in use by another program") + phrase.isTranslatable
            color: colors.lightText
            font.pixelSize: metrics.fontSizeLarge
        }
        Text {
            objectName: "sessionFileHeldPath"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            text: notice.heldFile
            color: colors.lightText
            font.pixelSize: metrics.fontSizeMedium
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Changes wait until it lets go of the file and are then stored; nothing is lost.")
                  + phrase.isTranslatable
            color: colors.darkText
            font.pixelSize: metrics.fontSizeMedium
        }
    }
}
