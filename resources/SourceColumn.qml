import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// The source column of the channel set-up page: where the channel's audio comes from and, on
// an input channel, where its recording send goes and what its recording return brings back.
// An aux channel offers to move all the sends feeding it at once.
Column {
    id: column

    property QtObject channel: null
    property var shades: []
    property real blockHeight: metrics.stripBlockHeightSmall

    readonly property int channelType: channel ? channel.type : Kestrune.StripTypeEmpty
    readonly property bool isInput: channelType === Kestrune.StripTypeInput
    readonly property bool isAux: channelType === Kestrune.StripTypeAux
    readonly property QtObject recording: isInput && channel.recordingInsert ? channel.recordingInsert : null
    readonly property QtObject recordingSend: recording ? recording.sendSource : null
    readonly property QtObject recordingReturn: recording ? recording.returnReceiver : null
    readonly property bool recordingSendRouted: recordingSendBlock.hasRoutes
    readonly property bool listenEnabled: recording !== null
                                          && (recording.enabled
                                              || (recordingReturn !== null && recordingReturn.leftSocket.isRouted))
    readonly property color channelColor: colors.channelColor(channelType)

    function openRouting(title, type) {
        return openIORoutingView(title, { "routeSelectionType": type });
    }

    function positionName(position) {
        if (position === Kestrune.Bus_PreMute)
            return qsTr("Pre-Mute");
        if (position === Kestrune.Bus_PreFade)
            return qsTr("Pre-Fader");
        return qsTr("Post-Fader");
    }

    function askSendPositions(position) {
        viewStack.openView(sendPositionsDialog, "Confirm change sends", {
            "title": qsTr("Confirm change sends") + phrase.isTranslatable,
            "text": qsTr("Do you really want to change the position of all sends to %1 to %2?")
                    .arg(channel.name).arg(positionName(position)) + phrase.isTranslatable,
            "okText": qsTr("OK") + phrase.isTranslatable,
            "cancelText": qsTr("Cancel") + phrase.isTranslatable,
            "channel": channel,
            "position": position
        }, false);
    }

    spacing: metrics.stripBlockSpacing

    Component {
        id: sendPositionsDialog

        ConfirmDialog {
            objectName: "sendPositionsDialog"
            property var channel: null
            property int position: Kestrune.Bus_PostFade
            onOkClicked: {
                if (channel)
                    channel.setAllSendPositions(position);
            }
        }
    }

    CommonText {
        objectName: "sourceHeading"
        font.pixelSize: metrics.fontSizeMedium
        text: qsTr("Source") + phrase.isTranslatable
    }

    ReturnBlock {
        objectName: "inputBlock"
        visible: column.isInput
        width: metrics.stripWidth
        height: column.blockHeight
        shades: column.shades
        receiver: column.isInput ? column.channel.inputSockets : null
        mode: column.channel ? column.channel.stereoMode : 0
        safe: column.isInput && column.channel.safes ? column.channel.safes.inputRouteSafeEnabled : false
        onClicked: column.openRouting(qsTr("Input Selection") + phrase.isTranslatable, RouteSelectionType.InputRoute)
    }

    // Busses, masters and matrices have fixed inputs.
    StripBlock {
        objectName: "fixedInputBlock"
        visible: column.channel !== null && !column.isInput
        width: metrics.stripWidth
        height: column.blockHeight
        shades: column.shades
        radius: 8

        CommonText {
            objectName: "fixedInputName"
            anchors.fill: parent
            anchors.margins: metrics.marginMedium
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: column.channel ? column.channel.name : ""
        }
    }

    PrePostButtonColumn {
        objectName: "setAllSends"
        visible: column.isAux
        title: qsTr("Set all sends to:") + phrase.isTranslatable
        onPreMutePressed: column.askSendPositions(Kestrune.Bus_PreMute)
        onPreFadePressed: column.askSendPositions(Kestrune.Bus_PreFade)
        onPostFadePressed: column.askSendPositions(Kestrune.Bus_PostFade)
    }

    Column {
        objectName: "recordingBlocks"
        visible: column.recording !== null
        spacing: metrics.stripBlockSpacing

        Image {
            objectName: "recordingSendArrow"
            anchors.horizontalCenter: parent.horizontalCenter
            width: metrics.controlSizeSmall
            height: width
            fillMode: Image.PreserveAspectFit
            opacity: column.recordingSendRouted ? 1 : 0.3
            source: "qrc:/img/channelsetup/downarrow"
        }

        CommonText {
            objectName: "recordingSendLabel"
            text: qsTr("Recording Send") + phrase.isTranslatable
        }

        SendBlock {
            id: recordingSendBlock
            objectName: "recordingSendBlock"
            width: metrics.stripWidth
            height: column.blockHeight
            shades: column.shades
            channel: column.recording ? column.channel : null
            leftSocket: column.recordingSend ? column.recordingSend.leftSocket : null
            rightSocket: column.recordingSend ? column.recordingSend.rightSocket : null
            trim: column.recording ? column.recording.sendTrim : 0
            onClicked: column.openRouting(qsTr("Recording Send Selection") + phrase.isTranslatable,
                                          RouteSelectionType.RecordingInsertSendRoute)
        }

        CommonText {
            objectName: "recordingReturnLabel"
            text: qsTr("Recording Return") + phrase.isTranslatable
        }

        ReturnBlock {
            objectName: "recordingReturnBlock"
            width: metrics.stripWidth
            height: column.blockHeight
            shades: column.shades
            receiver: column.recordingReturn
            mode: column.channel ? column.channel.stereoMode : 0
            trim: column.recording ? column.recording.returnTrim : 0
            onClicked: column.openRouting(qsTr("Recording Return Selection") + phrase.isTranslatable,
                                          RouteSelectionType.RecordingInsertReturnRoute)
        }

        ColorButton {
            objectName: "listenButton"
            width: metrics.stripWidth
            height: metrics.stripWidth
            enabled: column.listenEnabled
            text: (column.recording && column.recording.enabled ? qsTr("Listening to\ncopied audio")
                                                                : qsTr("Listening to\nsource")) + phrase.isTranslatable
            iconSource: column.recording && column.recording.enabled ? "qrc:/img/common/recording"
                                                                     : "qrc:/img/routing/XLR"
            color: !enabled ? colors.lightGrey
                            : column.recording.enabled ? column.channelColor : Qt.darker(column.channelColor, 1.5)
            onClicked: column.recording.enabled = !column.recording.enabled
        }
    }
}
