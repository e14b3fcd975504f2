import QtQuick 2.15

// Stand-in: a text input that gives up the focus once editing ends and hides the
// on-screen keyboard on Return; Return and Enter emit the input's own accepted.
TextInput {
    id: input

    font.pixelSize: metrics.fontSizeMedium
    color: colors.lightText

    Keys.onReturnPressed: {
        Qt.inputMethod.hide();
        event.accepted = false;
    }
    onAccepted: input.focus = false
    onEditingFinished: input.focus = false
}
