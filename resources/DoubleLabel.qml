import QtQuick 2.15

// A primary line over a smaller secondary one; both shrink to fit their width.
Column {
    id: label

    property string primaryText
    property string secondaryText
    property color primaryColor: colors.lightText
    property color secondaryColor: colors.lightText

    Text {
        objectName: "doubleLabelPrimary"
        width: label.width
        text: label.primaryText
        color: label.primaryColor
        font.pixelSize: metrics.fontSizeMedium
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: metrics.fontSizeSmall
        elide: Text.ElideLeft
        verticalAlignment: Text.AlignBottom
    }

    Text {
        objectName: "doubleLabelSecondary"
        width: label.width
        text: label.secondaryText
        color: label.secondaryColor
        font.pixelSize: metrics.fontSizeSmall
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: metrics.fontSizeExtraSmall
    }
}
