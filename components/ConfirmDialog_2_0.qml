import QtQuick 2.5
import Quorvel.Components 2.0

// Asks to confirm an action with "Yes" and, unless hidden, "No"; either closes the dialog. A
// third choice between the two can be shown (showMiddleButton).
Dialog {
    id: dialog

    property string text: qsTr("Are you sure?") + phrase.isTranslatable
    property string okText: qsTr("Yes") + phrase.isTranslatable
    property bool okEnabled: true
    property bool showOkButton: true
    property string cancelText: qsTr("No") + phrase.isTranslatable
    property bool cancelEnabled: true
    property bool showCancelButton: true
    property bool showMiddleButton: false
    property string middleText
    // How the text breaks into lines. A text whose words must stay whole (a file name with word
    // joiners in it) asks for Text.WordWrap: a word wider than the frame then makes the text
    // smaller instead of being broken.
    property int wrapMode: Text.Wrap

    signal okClicked()
    signal cancelClicked()
    signal middleClicked()

    title: qsTr("Confirm") + phrase.isTranslatable

    Rectangle {
        objectName: "confirmFrame"
        anchors.centerIn: parent
        width: metrics.stripWidth * 4
        height: metrics.stripWidth * 2.5
        radius: metrics.stripMargin
        color: colors.channelLightBg

        // The frame keeps taps to itself.
        MouseArea {
            anchors.fill: parent
        }

        Text {
            objectName: "confirmText"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: okButton.top
            anchors.margins: metrics.stripMargin
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            // A long file path breaks where it must, and a long text (a reason given with it)
            // is made smaller until it fits above the buttons.
            wrapMode: dialog.wrapMode
            font.pixelSize: metrics.fontSizeLarge
            fontSizeMode: Text.Fit
            minimumPixelSize: metrics.fontSizeSmall
            color: colors.lightText
            text: dialog.text
        }

        ColorButton {
            id: cancelButton
            objectName: "cancelButton"
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            width: metrics.stripWidth
            height: metrics.stripWidth
            visible: dialog.showCancelButton
            enabled: dialog.cancelEnabled
            text: dialog.cancelText
            iconSource: "qrc:///Quorvel/components/img/cross"
            color: colors.darkRed
            onClicked: {
                dialog.cancelClicked()
                viewStack.closeView(dialog)
            }
        }

        ColorButton {
            id: middleButton
            objectName: "middleButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            width: metrics.stripWidth
            height: metrics.stripWidth
            visible: dialog.showMiddleButton
            text: dialog.middleText
            color: colors.mediumGrey
            onClicked: {
                dialog.middleClicked()
                viewStack.closeView(dialog)
            }
        }

        ColorButton {
            id: okButton
            objectName: "okButton"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: metrics.stripWidth
            height: metrics.stripWidth
            visible: dialog.showOkButton
            enabled: dialog.okEnabled
            text: dialog.okText
            iconSource: "qrc:///Quorvel/components/img/checkmark"
            color: colors.darkGreen
            onClicked: {
                dialog.okClicked()
                viewStack.closeView(dialog)
            }
        }
    }
}
