import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// The recall safes of one channel: the grid of its blocks, where a tap toggles a block's
// safe, and the top action that switches all of them on, or off once all are on.
ChannelSubView {
    id: view

    readonly property int channelType: channel ? channel.type : Kestrune.StripTypeEmpty
    readonly property bool allSafesEnabled: safeControls.allSafesEnabled

    title: qsTr("Channel Safes") + phrase.isTranslatable
    titleColor: colors.safe
    excludedChannelTypes: [Kestrune.StripTypeSolo]

    topBarActions: [
        Action {
            objectName: "fullSafeAction"
            text: (view.allSafesEnabled ? qsTr("Full Safe Off") : qsTr("Full Safe On")) + phrase.isTranslatable
            iconSource: view.allSafesEnabled ? "img/common/padlock-closed" : "img/common/padlock-open"
            highlightEnabled: view.allSafesEnabled
            highlightColor: colors.safe
            enabled: view.channel !== null
            onTriggered: safeControls.enableAllSafes(!view.allSafesEnabled)
        }
    ]

    CommonText {
        id: hint
        objectName: "safeHint"
        anchors.top: parent.top
        anchors.topMargin: metrics.marginExtraLarge
        anchors.horizontalCenter: parent.horizontalCenter
        font.pixelSize: metrics.fontSizeLarge
        text: qsTr("Tap blocks to toggle Recall Safe for ") + phrase.isTranslatable + (view.channel ? view.channel.name : "")
    }

    Flickable {
        objectName: "safeFlickable"
        anchors.top: hint.bottom
        anchors.topMargin: metrics.marginExtraLarge
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, safeControls.childrenRect.width)
        height: 500
        clip: true
        contentWidth: safeControls.childrenRect.width
        contentHeight: safeControls.childrenRect.height

        SafeControls {
            id: safeControls
            objectName: "channelSafeControls"
            safeObject: view.channel ? view.channel.safes : null
            socketProperties: view.channel ? view.channel.socketPropertiesScope : null
            inputReceiverObject: view.channel ? view.channel.inputSockets : null
            outputObject: view.channel ? view.channel.output : null
            channelType: view.channel ? view.channelType : Kestrune.StripTypeEmpty
            isStereo: view.channel ? view.channel.isStereo : false
        }
    }
}
