import QtQuick 2.15

// An icon shown at its full size while checked and shrunk to nothing otherwise.
Image {
    id: icon

    property bool checked: false
    property url checkedSource
    property url uncheckedSource
    property real maxSize

    source: checked ? checkedSource : uncheckedSource
    width: checked ? maxSize : 0
    height: width
    asynchronous: true
    fillMode: Image.PreserveAspectFit
}
