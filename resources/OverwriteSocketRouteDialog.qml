import QtQuick 2.15
import Quorvel.Components 2.0

// Asks before prepared routes replace routes already in place: one row per receiver that
// would change, from its current sender to it. A tap beside the frame only hides the dialog.
Item {
    id: dialog

    // The ripple route data's overwrite model (role "receiver").
    property var model: null
    readonly property int count: model ? model.count : 0

    signal cancel()
    signal overwrite()

    function show() {
        visible = true;
    }

    function hide() {
        visible = false;
    }

    visible: false

    Rectangle {
        objectName: "overwriteDimmer"
        anchors.fill: parent
        color: colors.black
        opacity: 0.8
    }

    // A tap outside the frame.
    MouseArea {
        objectName: "overwriteOutside"
        anchors.fill: parent
        onClicked: dialog.hide()
    }

    Rectangle {
        id: frame
        objectName: "overwriteFrame"
        anchors.centerIn: parent
        width: metrics.stripWidth * 4
        height: metrics.stripWidth * (2 + Math.min(dialog.count * 0.25, 2))
        radius: metrics.stripMargin
        color: colors.channelLightBg

        // The frame keeps taps to itself.
        MouseArea {
            anchors.fill: parent
        }

        CommonText {
            id: question
            objectName: "overwriteText"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: metrics.stripMargin
            wrapMode: Text.WordWrap
            font.pixelSize: metrics.fontSizeMedium
            text: (dialog.count === 1 ? qsTr("If you continue this route will be overwritten:")
                                      : qsTr("If you continue these %1 routes will be overwritten:").arg(dialog.count))
                  + phrase.isTranslatable
        }

        ListView {
            objectName: "overwriteList"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: question.bottom
            anchors.bottom: buttons.top
            anchors.margins: metrics.stripMargin
            clip: true
            model: dialog.model

            delegate: Row {
                objectName: "overwriteRow"
                readonly property var receiverSocket: model.receiver
                height: metrics.stripWidth / 4
                spacing: metrics.marginMedium

                CommonText {
                    objectName: "overwriteFrom"
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.receiverSocket && parent.receiverSocket.senderSocket
                          ? parent.receiverSocket.senderSocket.fullName : ""
                }
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    height: metrics.controlSizeSmall / 2
                    width: height
                    fillMode: Image.PreserveAspectFit
                    rotation: -90
                    source: "qrc:/img/common/white-arrow"
                }
                CommonText {
                    objectName: "overwriteTo"
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.receiverSocket ? parent.receiverSocket.fullName : ""
                }
            }
        }

        Item {
            id: buttons
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: metrics.stripWidth

            ColorButton {
                objectName: "overwriteCancelButton"
                anchors.left: parent.left
                width: metrics.stripWidth
                height: metrics.stripWidth
                text: qsTr("Cancel") + phrase.isTranslatable
                iconSource: "qrc:/img/common/cross"
                color: colors.darkRed
                onClicked: {
                    dialog.cancel();
                    dialog.hide();
                }
            }

            ColorButton {
                objectName: "overwriteRouteButton"
                anchors.right: parent.right
                width: metrics.stripWidth
                height: metrics.stripWidth
                text: qsTr("Route") + phrase.isTranslatable
                iconSource: "qrc:/img/common/checkmark"
                color: colors.darkGreen
                onClicked: dialog.overwrite()
            }
        }
    }
}
