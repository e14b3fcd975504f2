import QtQuick 2.15

// A row of the theming list: the colour's name, a swatch of its colour and, once it has
// been changed, a swatch of the new colour. A click makes it the list's current row.
Rectangle {
    id: item

    property string name
    property color newColor
    property color originalColor
    readonly property bool selected: ListView.isCurrentItem

    signal clicked()

    // The colour as it was when the row was made.
    property color recordedColor

    Component.onCompleted: recordedColor = newColor

    height: 96
    color: selected ? "dark grey" : "grey"

    Text {
        objectName: "colorItemName"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        color: colors.lightText
        font.pixelSize: metrics.fontSizeLarge
        text: item.name
    }

    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.rightMargin: 16
        spacing: 16

        Rectangle {
            objectName: "colorItemNewSwatch"
            visible: !Qt.colorEqual(item.newColor, item.recordedColor)
            width: 128
            height: item.height - 32
            color: item.newColor

            Text {
                anchors.centerIn: parent
                color: colors.lightText
                font.pixelSize: metrics.fontSizeSmall
                text: qsTr("(New Color)") + phrase.isTranslatable
            }
        }

        Rectangle {
            objectName: "colorItemSwatch"
            width: item.height - 32
            height: width
            color: item.originalColor
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 2
        color: colors.background
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (item.ListView.view && typeof index !== "undefined")
                item.ListView.view.currentIndex = index;
            item.clicked();
        }
    }
}
