import QtQuick 2.15
import Quorvel.Components 2.0

// A modal text entry with a title, a hint, an input field with an optional postfix, and
// Done and Cancel buttons. Done is offered only for input the validator accepts.
Dialog {
    id: dialog

    property string text
    property string hintText
    property string okText: qsTr("Done") + phrase.isTranslatable
    property string cancelText: qsTr("Cancel") + phrase.isTranslatable
    property alias inputText: field.text
    property string inputPostfix
    property alias maximumLength: field.maximumLength
    property alias validator: field.validator
    readonly property bool validInput: field.acceptableInput
    property bool largeInput: false

    signal okClicked(string inputText)

    function selectAll() {
        field.selectAll();
    }

    // Closes the view first, then hands the text over.
    function accept() {
        closeView();
        okClicked(inputText);
    }

    onVisibleChanged: {
        if (visible)
            field.forceActiveFocus();
    }
    Component.onCompleted: {
        if (visible)
            field.forceActiveFocus();
    }

    Rectangle {
        objectName: "textInputDialogFrame"
        anchors.centerIn: parent
        width: metrics.stripWidth * 4
        height: metrics.stripWidth * 2.5
        radius: metrics.stripMargin
        color: colors.channelLightBg

        // The frame keeps taps from reaching the dialog behind it.
        MouseArea {
            anchors.fill: parent
        }

        Column {
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: metrics.marginExtraLarge
            spacing: metrics.marginMedium

            CommonText {
                objectName: "textInputDialogTitle"
                width: parent.width
                font.pixelSize: metrics.fontSizeLarge
                text: dialog.text
            }

            CommonText {
                objectName: "textInputDialogHint"
                width: parent.width
                font.pixelSize: metrics.fontSizeMedium
                color: colors.darkText
                text: dialog.hintText
            }

            Rectangle {
                objectName: "textInputDialogField"
                width: parent.width
                height: metrics.stripBlockHeightSmall
                radius: metrics.stripMargin / 2
                color: colors.lightText

                InputLabel {
                    id: field
                    objectName: "textInputDialogInput"
                    anchors.fill: parent
                    anchors.leftMargin: metrics.marginLarge
                    anchors.rightMargin: metrics.marginLarge + postfix.width
                    verticalAlignment: TextInput.AlignVCenter
                    horizontalAlignment: dialog.largeInput ? TextInput.AlignHCenter : TextInput.AlignLeft
                    font.pixelSize: dialog.largeInput ? metrics.fontSizeExtraLarge : metrics.fontSizeLarge
                    color: colors.background
                    onAccepted: dialog.accept()
                }

                CommonText {
                    id: postfix
                    objectName: "textInputDialogPostfix"
                    anchors.right: parent.right
                    anchors.rightMargin: metrics.marginLarge
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignRight
                    font.pixelSize: metrics.fontSizeLarge
                    color: colors.darkText
                    text: dialog.inputPostfix
                }
            }
        }

        Row {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: metrics.marginMedium

            ColorButton {
                objectName: "textInputDialogCancel"
                visible: dialog.allowCancelling
                width: metrics.stripWidth
                height: width / 2 + metrics.fontSizeSmall * 2
                text: dialog.cancelText
                iconSource: "img/common/cross"
                color: colors.darkRed
                onClicked: viewStack.pop()
            }

            ColorButton {
                objectName: "textInputDialogDone"
                enabled: dialog.validInput
                opacity: enabled ? 1 : 0.5
                width: metrics.stripWidth
                height: width / 2 + metrics.fontSizeSmall * 2
                text: dialog.okText
                iconSource: "img/common/checkmark"
                color: colors.darkGreen
                onClicked: dialog.accept()
            }
        }
    }
}
