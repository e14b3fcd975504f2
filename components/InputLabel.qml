import QtQuick 2.5

// A text field that gives up focus when its text is accepted or editing ends, and closes the
// on-screen keyboard on Return.
TextInput {
    id: input

    property bool closeVKBOnReturn: true

    function acceptInput() {
        if (closeVKBOnReturn)
            Qt.inputMethod.hide()
        input.accepted()
    }

    clip: true
    autoScroll: true

    Keys.onReturnPressed: acceptInput()
    Keys.onEnterPressed: acceptInput()
    onAccepted: focus = false
    onEditingFinished: focus = false
    onVisibleChanged: {
        if (!visible && activeFocus && Qt.inputMethod.visible) {
            focus = false
            Qt.inputMethod.hide()
        }
    }
}
