import QtQuick 2.5

// The scene's standard text.
Text {
    textFormat: Text.PlainText
    font.pixelSize: metrics.fontSizeSmall
    color: colors.lightText
}
