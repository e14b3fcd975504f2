import QtQuick 2.5
import Quorvel.Components 2.0

// An entry of a menu: an icon tile on the left, the title and an optional sub-text.
MouseArea {
    id: item

    property string text
    property string subText
    property color subTextColor: colors.darkText
    property url icon
    property color iconColor: colors.lightGrey
    property real cornerRadius: metrics.stripMargin
    property int textFontSize: metrics.fontSizeMedium

    width: metrics.stripWidth * 2.5
    height: metrics.menuItemSize
    opacity: enabled ? 1.0 : 0.5

    Behavior on opacity {
        NumberAnimation { duration: metrics.fastTime }
    }

    ColorButtonBackground {
        id: tile
        objectName: "menuItemTile"
        width: height
        height: item.height
        bgColor: item.iconColor
        cornerRadius: item.cornerRadius
        dimmed: item.pressed

        Image {
            anchors.centerIn: parent
            width: parent.width / 2
            height: width
            fillMode: Image.PreserveAspectFit
            source: item.icon
        }
    }

    Column {
        anchors.left: tile.right
        anchors.right: parent.right
        anchors.leftMargin: metrics.marginMedium
        anchors.verticalCenter: parent.verticalCenter

        Text {
            objectName: "menuItemText"
            width: parent.width
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: item.textFontSize
            color: colors.lightText
            text: item.text
        }

        Text {
            objectName: "menuItemSubText"
            width: parent.width
            elide: Text.ElideRight
            font.pixelSize: metrics.fontSizeSmall
            color: item.subTextColor
            text: item.subText
            visible: text !== ""
        }
    }
}
