import QtQuick 2.15
import Quorvel.Components 2.0

// A modal message: a header, a text that scrolls when it is long, and an OK button.
Dialog {
    id: dialog

    property string header
    property string okText: qsTr("OK") + phrase.isTranslatable
    property string text

    Rectangle {
        id: frame
        objectName: "textDialogFrame"
        anchors.centerIn: parent
        width: metrics.stripWidth * 4
        height: width
        radius: metrics.stripMargin
        color: colors.channelLightBg

        // The frame keeps taps from reaching the dialog behind it.
        MouseArea {
            anchors.fill: parent
        }

        Text {
            id: headerText
            objectName: "textDialogHeader"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: metrics.marginExtraLarge
            text: dialog.header
            color: colors.lightText
            font.pixelSize: metrics.fontSizeLarge
            wrapMode: Text.Wrap
            lineHeight: 1.2
            horizontalAlignment: Text.AlignHCenter
        }

        Flickable {
            id: flickable
            objectName: "textDialogFlickable"
            anchors.top: headerText.bottom
            anchors.bottom: okButton.top
            anchors.left: parent.left
            anchors.right: parent.right
            clip: true
            contentWidth: width
            contentHeight: body.height
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds

            TextEdit {
                id: body
                objectName: "textDialogText"
                width: flickable.width
                readOnly: true
                text: dialog.text
                color: colors.lightText
                font.pixelSize: metrics.fontSizeMedium
                wrapMode: TextEdit.Wrap
                horizontalAlignment: TextEdit.AlignHCenter
                leftPadding: 30
                rightPadding: 30
                topPadding: 20
                bottomPadding: 10
            }
        }

        Rectangle {
            objectName: "textDialogScrollIndicator"
            visible: flickable.interactive
            anchors.right: flickable.right
            y: flickable.y + flickable.visibleArea.yPosition * flickable.height
            width: 4
            height: flickable.visibleArea.heightRatio * flickable.height
            color: colors.lightText
            opacity: 0.5
        }

        ColorButton {
            id: okButton
            objectName: "textDialogOk"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: metrics.stripWidth
            height: width
            text: dialog.okText
            iconSource: "img/common/checkmark"
            color: colors.darkGreen
            onClicked: viewStack.pop()
        }
    }
}
