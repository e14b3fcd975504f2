import QtQuick 2.15

// The title of the channel view in the top bar: the session (its file's name, or "Session"
// while untitled) over the current snapshot with its place among the session's snapshots.
Item {
    id: titleItem

    readonly property QtObject session: uiModel.session
    readonly property string sessionTitle: {
        const url = session ? session.fileUrl.toString() : "";
        if (url === "")
            return qsTr("Session") + phrase.isTranslatable;
        return decodeURIComponent(url.substring(url.lastIndexOf("/") + 1));
    }
    readonly property string snapshotTitle: {
        const snapshot = session ? session.currentSnapshot : null;
        if (!snapshot)
            return "";
        const count = session.snapshots ? session.snapshots.count : 0;
        return snapshot.name + " (" + snapshot.indexInSession + qsTr(" of ") + count + ")" + phrase.isTranslatable;
    }

    implicitWidth: Math.max(sessionText.implicitWidth, snapshotText.implicitWidth)
    implicitHeight: metrics.macroBarHeight

    Text {
        id: sessionText
        objectName: "sessionTitle"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.verticalCenter
        text: titleItem.sessionTitle
        color: colors.lightText
        font.pixelSize: metrics.fontSizeLarge
        elide: Text.ElideMiddle
    }

    Text {
        id: snapshotText
        objectName: "snapshotTitle"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.verticalCenter
        text: titleItem.snapshotTitle
        color: colors.lightText
        font.pixelSize: metrics.fontSizeMedium
        elide: Text.ElideRight
    }
}
