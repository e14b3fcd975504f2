import QtQuick 2.15

// Stand-in of the shared components module for the scene tests: plain text in the small
// font and the light text colour.
Text {
    font.pixelSize: metrics.fontSizeSmall
    color: colors.lightText
    textFormat: Text.PlainText
}
