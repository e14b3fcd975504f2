import QtQuick 2.5

// The head of a menu page: an icon, the title and an optional sub-title.
Item {
    id: header

    property string text
    property string subText
    property color subTextColor: colors.darkText
    property int subTextSize: metrics.fontSizeSmall
    property int subTextMaxLineCount: 1
    property url iconSource
    property real iconScale: 1.0
    property alias icon: icon

    width: metrics.stripWidth * 2.5
    height: metrics.menuItemSize

    Item {
        id: iconBox
        width: height
        height: header.height

        Image {
            id: icon
            objectName: "menuHeaderIcon"
            anchors.centerIn: parent
            width: parent.width * header.iconScale
            height: width
            fillMode: Image.PreserveAspectFit
            source: header.iconSource
        }
    }

    Column {
        anchors.left: iconBox.right
        anchors.right: parent.right
        anchors.leftMargin: metrics.marginMedium
        anchors.verticalCenter: parent.verticalCenter

        Text {
            objectName: "menuHeaderText"
            width: parent.width
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: metrics.fontSizeMedium
            color: colors.lightText
            text: header.text
        }

        Text {
            objectName: "menuHeaderSubText"
            width: parent.width
            wrapMode: Text.Wrap
            maximumLineCount: header.subTextMaxLineCount
            elide: Text.ElideRight
            font.pixelSize: header.subTextSize
            color: header.subTextColor
            text: header.subText
            visible: text !== ""
        }
    }
}
