import QtQuick 2.15

// The arrow between two columns of a strip's blocks, along the signal.
Image {
    y: metrics.controlSizeLarge + metrics.controlSizeExtraLarge
    width: metrics.controlSizeSmall
    height: width
    fillMode: Image.PreserveAspectFit
    rotation: 90
    source: "qrc:/img/common/white-arrow"
}
