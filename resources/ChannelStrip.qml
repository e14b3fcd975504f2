import QtQuick 2.15

// The frame of one channel strip: it takes the colours of its channel kind (the selected
// palette while its channel is the console's selection), swallows clicks, press-and-holds
// and double clicks so that they do not reach the strips below, and lets the wheel pass.
MouseArea {
    id: strip

    // The channel facade the strip shows.
    property QtObject channel: null
    readonly property var selectedColors: colors.selectedColors(channel ? channel.type : 0)
    readonly property bool isSelected: visible && channel !== null && uiModel.currentSelection === channel
    readonly property var shades: isSelected ? selectedColors
                                             : [selectedColors[0], selectedColors[1], colors.channelLightBg,
                                                colors.channelDarkBg, colors.background]

    signal selected()

    acceptedButtons: Qt.LeftButton | Qt.RightButton
    propagateComposedEvents: false
    onPressed: mouse.accepted = true
    onClicked: mouse.accepted = true
    onPressAndHold: mouse.accepted = true
    onDoubleClicked: mouse.accepted = true
    onWheel: wheel.accepted = false
}
