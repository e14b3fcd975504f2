import QtQuick 2.5
import Quorvel.Components 2.0

// Asks for an IPv4 address; "Done" is enabled only for a valid one.
Dialog {
    id: dialog

    property alias maximumLength: frame.maximumLength
    property alias validator: frame.validator
    property alias address: frame.text
    readonly property alias ipValid: frame.acceptableInput

    signal okClicked(string address)

    function selectAll() {
        frame.field.selectAll()
    }

    // Selects the part after the last dot, the one that usually changes.
    function selectLastOctet() {
        var text = frame.text
        frame.field.forceActiveFocus()
        frame.field.select(text.lastIndexOf(".") + 1, text.length)
    }

    function accept() {
        var text = frame.text
        dialog.closeView()
        dialog.okClicked(text)
    }

    title: qsTr("Set IP Address") + phrase.isTranslatable

    onVisibleChanged: {
        if (visible)
            frame.field.forceActiveFocus()
    }

    InputFrame {
        id: frame
        heading: qsTr("Enter IP address") + phrase.isTranslatable
        hint: qsTr("IPv4 address (e.g. 192.168.0.101):") + phrase.isTranslatable
        cancelAllowed: dialog.allowCancelling
        doneEnabled: dialog.ipValid
        maximumLength: 15
        validator: RegExpValidator {
            regExp: settings.ipAddressRegExp
        }
        onDone: dialog.accept()
        onCancelled: viewStack.pop()
    }
}
