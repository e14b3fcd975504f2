import QtQuick 2.5
import Quorvel.Components 2.0

// The frame of the input dialogs, kept inside the module: a heading, a hint, one field, an
// error line, "Cancel" (while cancelling is allowed) and "Done".
Rectangle {
    id: frame

    property string heading
    property string hint
    property string errorText
    property alias field: field
    property alias text: field.text
    property alias maximumLength: field.maximumLength
    property alias validator: field.validator
    property alias horizontalAlignment: field.horizontalAlignment
    readonly property alias acceptableInput: field.acceptableInput
    property bool cancelAllowed: true
    property bool doneEnabled: true
    property int spacing: metrics.marginMedium

    signal done()
    signal cancelled()

    anchors.centerIn: parent
    width: metrics.stripWidth * 4
    height: metrics.stripWidth * 3
    radius: metrics.stripMargin
    color: colors.channelLightBg

    MouseArea {
        anchors.fill: parent
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: metrics.stripMargin
        spacing: frame.spacing

        Text {
            objectName: "inputHeading"
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: metrics.fontSizeLarge
            color: colors.lightText
            text: frame.heading
        }

        Text {
            objectName: "inputHint"
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: metrics.fontSizeMedium
            color: colors.darkText
            text: frame.hint
        }

        Rectangle {
            width: parent.width
            height: metrics.stripBlockHeightSmall
            radius: metrics.stripBlockHeightSmall / 2
            color: colors.channelDarkBg

            InputLabel {
                id: field
                objectName: "inputField"
                anchors.fill: parent
                anchors.leftMargin: metrics.stripMargin
                anchors.rightMargin: metrics.stripMargin
                verticalAlignment: TextInput.AlignVCenter
                font.pixelSize: metrics.fontSizeMedium
                color: colors.lightText
                // Return takes only what "Done" would take.
                onAccepted: if (frame.doneEnabled) frame.done()
            }
        }

        Text {
            objectName: "inputError"
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: metrics.fontSizeSmall
            color: colors.red
            text: frame.errorText
            visible: text !== ""
        }
    }

    ColorButton {
        objectName: "cancelButton"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: metrics.stripWidth
        height: metrics.stripWidth
        visible: frame.cancelAllowed
        enabled: frame.cancelAllowed
        text: qsTr("Cancel") + phrase.isTranslatable
        iconSource: "qrc:///Quorvel/components/img/cross"
        color: colors.darkRed
        onClicked: frame.cancelled()
    }

    ColorButton {
        objectName: "doneButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: metrics.stripWidth
        height: metrics.stripWidth
        enabled: frame.doneEnabled
        text: qsTr("Done") + phrase.isTranslatable
        iconSource: "qrc:///Quorvel/components/img/checkmark"
        color: colors.darkGreen
        onClicked: frame.done()
    }
}
