import QtQuick 2.15

// The title row of a strip's input block: a recall-safe mark and the title, or for a stereo
// channel both titles side by side in a smaller font, elided in the middle.
Item {
    id: title

    // The input facade the title belongs to.
    property QtObject inputObject: null
    property bool isStereo: false
    property bool safeEnabled: false
    property string title1
    property string title2

    implicitWidth: 120
    implicitHeight: titleText.implicitHeight

    SafeCircle {
        id: safeMark
        objectName: "titleSafe"
        visible: title.safeEnabled
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
    }

    Text {
        id: titleText
        objectName: "titleText"
        anchors.left: title.safeEnabled ? safeMark.right : parent.left
        anchors.leftMargin: title.safeEnabled ? metrics.marginExtraSmall : 0
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: title.isStereo ? title.title1 + " " + title.title2 : title.title1
        color: colors.lightText
        font.pixelSize: title.isStereo ? metrics.fontSizeExtraSmall : metrics.fontSizeSmall
        elide: Text.ElideMiddle
    }
}
