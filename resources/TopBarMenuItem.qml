import QtQuick 2.15

// A top-bar entry with an image over a text.
TopBarItem {
    id: item

    property string text
    property url imageSource
    // Given by the bar for a view's actions, so that they all show one text size: the size, the
    // most lines a text may take (broken between words) and the height of the text under the
    // image. Without a size the entry fits its own text on its line.
    property int textPixelSize: 0
    property int textLines: 1
    property real textHeight: 0
    readonly property bool sharedTextSize: textPixelSize > 0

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
        height: item.sharedTextSize ? Math.max(metrics.fontSizeMedium * 1.5, item.textHeight)
                                    : metrics.fontSizeMedium * 1.5
        text: item.text
        color: colors.lightText
        font.pixelSize: item.sharedTextSize ? item.textPixelSize : metrics.fontSizeMedium
        fontSizeMode: item.sharedTextSize ? Text.FixedSize : Text.Fit
        minimumPixelSize: metrics.fontSizeExtraSmall
        wrapMode: item.sharedTextSize ? Text.WordWrap : Text.NoWrap
        maximumLineCount: item.sharedTextSize ? item.textLines : 1000
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
