import QtQuick 2.15

// The frame drawn around a run of recall-safe blocks of a strip.
Rectangle {
    color: "transparent"
    radius: metrics.stripMargin
    border.width: metrics.marginExtraSmall
    border.color: colors.safe

    BorderImage {
        objectName: "safeOutlineCorners"
        anchors.fill: parent
        border.left: 8
        border.top: 8
        border.right: 8
        border.bottom: 8
        source: "img/common/corners"
    }
}
