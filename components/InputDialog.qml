import QtQuick 2.5
import Quorvel.Components 2.0

// Asks for one line of text; "Done" or Return closes the dialog and hands the text over.
Dialog {
    id: dialog

    property alias inputText: frame.text
    property alias address: frame.text
    property alias maximumLength: frame.maximumLength
    property string hintText
    property string errorText
    property alias inputValidator: frame.validator
    property alias horizontalAlignment: frame.horizontalAlignment

    signal okClicked(string input)

    function selectAll() {
        frame.field.selectAll()
    }

    function accept() {
        var text = frame.text
        dialog.closeView()
        dialog.okClicked(text)
    }

    onVisibleChanged: {
        if (visible)
            frame.field.forceActiveFocus()
    }

    InputFrame {
        id: frame
        heading: dialog.title
        hint: dialog.hintText
        errorText: dialog.errorText
        cancelAllowed: dialog.allowCancelling
        onDone: dialog.accept()
        onCancelled: viewStack.pop()
    }
}
