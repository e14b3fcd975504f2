import QtQuick 2.5
import Quorvel.Components 2.0

// Asks for a port number from 1 to 65535; "Done" is enabled only for one in that range.
Dialog {
    id: dialog

    readonly property alias portValid: frame.acceptableInput
    property alias port: frame.text
    property string errorText

    signal okClicked(string port)

    function selectAll() {
        frame.field.forceActiveFocus()
        frame.field.selectAll()
    }

    function accept() {
        var text = frame.text
        dialog.closeView()
        dialog.okClicked(text)
    }

    onVisibleChanged: {
        if (visible)
            selectAll()
    }

    InputFrame {
        id: frame
        heading: dialog.title
        hint: qsTr("In the range 1-65535") + phrase.isTranslatable
        errorText: dialog.errorText
        cancelAllowed: dialog.allowCancelling
        doneEnabled: dialog.portValid
        height: metrics.stripWidth * 3
        spacing: metrics.marginLarge
        validator: IntValidator {
            bottom: 1
            top: 65535
        }
        onDone: dialog.accept()
        onCancelled: viewStack.pop()
    }
}
