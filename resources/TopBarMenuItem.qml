import QtQuick 2.15

// A top-bar entry with an image over a text.
TopBarItem {
    id: item

    property string text
    property url imageSource

    Image {
        objectName: "topBarMenuImage"
        anchors.top: parent.top
        anchors.bottom: label.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.margins: metrics.marginMedium
        width: height
        fillMode: Image.PreserveAspectFit
        source: item.imageSource
    }

    Text {
        id: label
        objectName: "topBarMenuText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: metrics.marginMedium
        anchors.bottomMargin: metrics.marginMedium + item.bottomMargin
        height: metrics.fontSizeMedium * 1.5
        text: item.text
        color: colors.lightText
        font.pixelSize: metrics.fontSizeMedium
        fontSizeMode: Text.Fit
        minimumPixelSize: metrics.fontSizeExtraSmall
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
