import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// The set-up page of one channel: the audio-channel body or, for a control group, the
// control-group body, whose actions are the page's top-bar actions; the star that pins the
// channel to the spill set, the name that opens the rename dialog, and the presets of the
// channel.
ChannelSubView {
    id: view

    readonly property int channelType: channel ? channel.type : Kestrune.StripTypeEmpty
    readonly property bool isControlGroup: channelType === Kestrune.StripTypeControlGroup
    readonly property QtObject body: bodyLoader.item
    readonly property QtObject pinned: uiModel.pinnedChannels
    readonly property bool isPinned: channel !== null && pinned !== null && pinnedRevision >= 0
                                     && pinned.containsChannel(channel)
    readonly property bool nameSafe: channel && channel.safes ? channel.safes.channelNameSafeEnabled : false
    // Bumped when the pinned channels change, so that the star asks again.
    property int pinnedRevision: 0
    // The name of the channel may be at most this long.
    readonly property int maximumNameLength: 18

    // The copy scopes a preset of each kind of channel offers.
    function presetScopes(type, controlMode) {
        const S = ChannelCopyScope;
        const processing = [S.InputTrimAndPolarity, S.InputDelay, S.Filters, S.Valvora, S.Equaliser, S.Dynamics1,
                            S.Dynamics2];
        const bus = [S.ChannelName, S.ChannelStereoAndAmm, S.ChannelBusMode, S.ChannelMute, S.ChannelGain]
                    .concat(processing);
        switch (type) {
        case Kestrune.StripTypeInput:
            return [S.ChannelName, S.ChannelStereoAndAmm, S.ChannelMute, S.ChannelGain, S.InputTrimAndPolarity,
                    S.InputWidthAndBalance, S.LcrBlend, S.InputDelay, S.InputSocketProperties, S.InputRoute,
                    S.Filters, S.Valvora, S.Equaliser, S.Dynamics1, S.Dynamics2, S.AuxSends, S.GroupAssigns, S.Pan];
        case Kestrune.StripTypeAux:
            return bus;
        case Kestrune.StripTypeGroup:
            return bus.concat([S.GroupAssigns]);
        case Kestrune.StripTypeMaster:
            return bus.filter(function (scope) { return scope !== S.ChannelBusMode; });
        case Kestrune.StripTypeMatrix:
            return [S.ChannelName, S.ChannelMute, S.ChannelGain].concat(processing);
        case Kestrune.StripTypeSolo:
            return [S.ChannelName, S.ChannelMute, S.ChannelGain, S.InputDelay, S.Filters, S.Equaliser];
        case Kestrune.StripTypeControlGroup:
            return controlMode === ControlGroupMode.MuteGroup
                    ? [S.ChannelName, S.ChannelMute, S.ControlGroupMembers]
                    : [S.ChannelName, S.ChannelMute, S.ChannelGain, S.ControlGroupMembers];
        default:
            return [];
        }
    }

    // The window's presets view for a whole channel; solo channels have no presets.
    function openPresetsView() {
        if (!channel)
            return;
        window.openPresetsView({
            channel: channel,
            allowedScopes: presetScopes(channelType, isControlGroup ? channel.controlMode : -1),
            creationScope: Preset.ChannelScope,
            excludedChannelTypes: [Kestrune.StripTypeSolo]
        });
    }

    // The channel rename dialog, which follows the console's selection from then on.
    function showRenameDialog() {
        if (!channel)
            return;
        viewStack.openView("ChannelNameInputDialog.qml", qsTr("Rename Channel") + phrase.isTranslatable, {
            "title": qsTr("Rename Channel") + phrase.isTranslatable,
            "text": qsTr("Set new channel name") + phrase.isTranslatable,
            "inputText": channel.name,
            "maximumLength": maximumNameLength
        }, false);
    }

    // The star pins the channel to the spill set while there is room, or unpins it (the
    // channel view closes the spill set with its last channel).
    function toggleSpillSet() {
        if (!channel || !pinned)
            return;
        if (pinned.containsChannel(channel)) {
            pinned.removeChannel(channel);
        } else if (pinned.length < settings.channelsPerBank) {
            pinned.appendRow(channel);
        }
        pinnedRevision++;
    }

    title: qsTr("Channel Setup") + phrase.isTranslatable
    titleColor: colors.channelColor(channelType)
    topBarActions: body ? body.actions : []

    Connections {
        target: view.pinned
        function onLengthChanged() { view.pinnedRevision++; }
    }

    Row {
        id: header
        objectName: "setupHeader"
        x: metrics.marginLarge
        y: metrics.marginMedium
        height: metrics.controlSizeLarge
        spacing: metrics.marginMedium

        PressButton {
            objectName: "spillSetStar"
            width: header.height
            height: width
            radius: width / 2
            color: view.isPinned ? colors.lightText : colors.channelDarkBg
            enabled: view.channel !== null
                     && (view.isPinned || (view.pinned !== null && view.pinned.length < settings.channelsPerBank))
            onClicked: view.toggleSpillSet()

            CommonText {
                anchors.centerIn: parent
                text: "\u2605"
                font.pixelSize: metrics.fontSizeLarge
                color: view.isPinned ? colors.background : colors.lightGrey
            }
        }

        PressButton {
            objectName: "channelNameButton"
            width: Math.max(metrics.stripWidth * 2, nameText.implicitWidth + 2 * metrics.marginLarge)
            height: header.height
            color: colors.channelDarkBg
            border.color: view.nameSafe ? colors.safe : "transparent"
            border.width: view.nameSafe ? 2 : 0
            onClicked: view.showRenameDialog()

            CommonText {
                id: nameText
                objectName: "channelNameText"
                anchors.centerIn: parent
                text: view.channel ? view.channel.name : ""
                font.pixelSize: metrics.fontSizeLarge
            }
        }
    }

    Loader {
        id: bodyLoader
        objectName: "setupBody"
        anchors.fill: parent
        anchors.topMargin: header.y + header.height
        sourceComponent: view.channel === null ? null : view.isControlGroup ? controlGroupBody : audioBody
    }

    Component {
        id: audioBody

        AudioChannelSetup {
            channel: view.channel
            active: view.isActive && !view.isControlGroup
            onRenameDialogRequested: view.showRenameDialog()
            onPresetsRequested: view.openPresetsView()
        }
    }

    Component {
        id: controlGroupBody

        ControlGroupSetup {
            channel: view.channel
            onPresetsRequested: view.openPresetsView()
        }
    }
}
