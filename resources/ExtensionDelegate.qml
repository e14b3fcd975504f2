import QtQuick 2.5
import Quorvel.Components 2.0

// One plug-in of the extension lists: its icon tile on the left, its name and description.
MouseArea {
    id: delegate

    property string name
    property string description
    property color subTextColor: colors.darkText
    property string icon
    property color iconColor: "white"

    width: metrics.stripWidth * 2.5
    height: metrics.menuItemSize
    opacity: enabled ? 1.0 : 0.5

    Behavior on opacity {
        NumberAnimation { duration: metrics.fastTime }
    }

    ColorButtonBackground {
        id: tile
        objectName: "extensionTile"
        width: height
        height: delegate.height
        bgColor: delegate.iconColor
        dimmed: delegate.pressed

        Image {
            objectName: "extensionIcon"
            anchors.fill: parent
            anchors.margins: metrics.stripMargin
            opacity: tile.dimmed ? 0.8 : 1.0
            sourceSize.width: width * 2
            fillMode: Image.PreserveAspectFit
            source: delegate.icon
        }
    }

    Column {
        anchors.left: tile.right
        anchors.right: parent.right
        anchors.leftMargin: metrics.stripMargin * 2
        anchors.rightMargin: metrics.stripMargin
        anchors.verticalCenter: parent.verticalCenter
        spacing: metrics.stripBlockSpacing
        opacity: delegate.pressed ? 0.7 : 1.0

        Text {
            objectName: "extensionName"
            width: parent.width
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: metrics.fontSizeMedium
            color: colors.lightText
            text: delegate.name
        }

        Text {
            objectName: "extensionDescription"
            width: parent.width
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: metrics.fontSizeSmall
            color: delegate.subTextColor
            text: delegate.description
            visible: text !== ""
        }
    }
}
