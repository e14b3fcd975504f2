import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// The body of the channel set-up page for a control group: its members as output blocks, the
// ones it spills outlined; in spill edit mode a click adds a member to the spill selection or
// takes it out, and a drag moves it to another place. The top-bar actions spill the group,
// edit its members and spill selection, open its safes and change its mode.
Item {
    id: body

    // The control-group channel facade.
    property QtObject channel: null
    property bool spillEditModeEnabled: false
    readonly property var actions: [spillAction, editAction, safesAction, vcaModeAction, muteGroupModeAction,
                                    presetsAction]

    // The set-up page shows its presets view.
    signal presetsRequested()

    readonly property QtObject members: channel ? channel.channelModel : null
    readonly property QtObject spillSelection: channel ? channel.spillSelection : null
    readonly property int memberCount: members ? members.length : 0
    readonly property int spillCount: spillSelection ? spillSelection.length : 0
    readonly property bool spillShown: channel !== null && showCGSpill && uiModel.cgSpillModel === spillSelection
    readonly property int controlMode: channel ? channel.controlMode : ControlGroupMode.ControlGroup
    readonly property bool safesOn: channel ? safeUtil.oneOrMoreSafesEnabled(channel.safes, null) : false
    // Bumped whenever the spill selection may have changed, so that the outlines ask again.
    property int spillRevision: 0

    // Only the question towards mute-group mode names its buttons.
    function askForMode(toMuteGroup) {
        const properties = { "toMuteGroup": toMuteGroup };
        if (toMuteGroup) {
            properties.okText = qsTr("Change") + phrase.isTranslatable;
            properties.cancelText = qsTr("Cancel") + phrase.isTranslatable;
        }
        viewStack.openView(modeConfirmation, qsTr("Confirm Mode Change") + phrase.isTranslatable, properties, false);
    }

    function toggleSpillMember(member) {
        if (channel.isSpillMember(member))
            channel.removeSpillSelection(member);
        else
            channel.addSpillSelection(member);
        spillRevision++;
    }

    function isOutlined(member, revision) {
        return spillSelection !== null && member !== null && spillSelection.containsChannel(member);
    }

    onVisibleChanged: {
        if (!visible)
            spillEditModeEnabled = false;
    }
    onChannelChanged: {
        if (!channel || channel.spillSelection.length === 0)
            spillEditModeEnabled = false;
        spillRevision++;
    }

    Connections {
        target: body.spillSelection
        function onLengthChanged() { body.spillRevision++; }
    }

    Connections {
        target: snapshotManager
        function onSnapshotLoaded() { body.spillRevision++; }
    }

    ChannelSafeUtil {
        id: safeUtil
    }

    ControlGroupMemberEditor {
        id: memberEditor
        channel: body.channel
    }

    Action {
        id: spillAction
        objectName: "spillMembersAction"
        text: qsTr("Spill Members") + phrase.isTranslatable
        iconSource: "/img/common/spill"
        enabled: body.spillCount > 0 && !body.spillShown
        onTriggered: toggleCgSpill(body.channel)
    }

    Action {
        id: editAction
        objectName: "editAction"
        text: qsTr("Edit...") + phrase.isTranslatable
        iconSource: "img/common/move"
        checkable: true
        checked: body.spillEditModeEnabled
        enabled: body.channel !== null
        onTriggered: {
            if (body.spillEditModeEnabled) {
                body.spillEditModeEnabled = false;
                expanded = false;
            } else {
                expanded = !expanded;
            }
            // The checkmark follows the mode, not the trigger.
            checked = Qt.binding(function () { return body.spillEditModeEnabled; });
        }
        subActions: [
            Action {
                objectName: "editMembersAction"
                text: qsTr("Members") + phrase.isTranslatable
                onTriggered: {
                    editAction.expanded = false;
                    memberEditor.editMembers();
                }
            },
            Action {
                objectName: "editSpillSelectionAction"
                text: qsTr("Spill\nSelection") + phrase.isTranslatable
                enabled: body.memberCount > 0
                onTriggered: {
                    editAction.expanded = false;
                    body.spillEditModeEnabled = !body.spillEditModeEnabled;
                }
            }
        ]
    }

    Action {
        id: safesAction
        objectName: "safesAction"
        text: qsTr("Safes") + phrase.isTranslatable
        iconSource: body.safesOn ? "img/common/padlock-closed" : "img/common/padlock-open"
        highlightEnabled: body.safesOn
        highlightColor: colors.safe
        enabled: body.channel !== null
        onTriggered: openChannelSafeSetupView()
    }

    Action {
        id: vcaModeAction
        objectName: "vcaModeAction"
        text: qsTr("VCA Mode") + phrase.isTranslatable
        iconSource: "/img/channelsetup/vcamode"
        enabled: body.channel !== null && body.controlMode === ControlGroupMode.ControlGroup
        onTriggered: body.askForMode(true)
    }

    Action {
        id: muteGroupModeAction
        objectName: "muteGroupModeAction"
        text: qsTr("Mute Group") + phrase.isTranslatable
        iconSource: "/img/channelsetup/mutegroupmode"
        enabled: body.channel !== null && body.controlMode === ControlGroupMode.MuteGroup
        onTriggered: body.askForMode(false)
    }

    Action {
        id: presetsAction
        objectName: "presetsAction"
        text: qsTr("Presets") + phrase.isTranslatable
        iconSource: "img/common/presets"
        enabled: body.channel !== null
        onTriggered: body.presetsRequested()
    }

    Component {
        id: modeConfirmation

        ConfirmDialog {
            property bool toMuteGroup: true

            title: qsTr("Confirm Mode Change") + phrase.isTranslatable
            text: (toMuteGroup ? qsTr("Changing this Control Group to Mute Group mode will set its fader to 0dB. Are you sure you want to change?")
                               : qsTr("Are you sure you want to change this CG to VCA mode?")) + phrase.isTranslatable
            onOkClicked: body.channel.controlMode = toMuteGroup ? ControlGroupMode.MuteGroup : ControlGroupMode.ControlGroup
        }
    }

    CommonText {
        id: heading
        objectName: "membersHeading"
        x: metrics.marginLarge
        y: metrics.marginLarge
        font.pixelSize: metrics.fontSizeLarge
        text: grid.count + " " + qsTr("Members") + phrase.isTranslatable
    }

    GridView {
        id: grid
        objectName: "memberGrid"
        anchors.left: parent.left
        anchors.leftMargin: metrics.marginLarge
        anchors.right: parent.right
        anchors.top: heading.bottom
        anchors.topMargin: metrics.marginLarge
        anchors.bottom: parent.bottom
        cellWidth: metrics.stripWidth
        cellHeight: metrics.outputBlockHeight
        interactive: !body.spillEditModeEnabled && contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        model: body.members

        delegate: Item {
            id: cell

            readonly property QtObject member: model.channel
            readonly property int memberType: member ? member.type : Kestrune.StripTypeEmpty

            objectName: "memberCell" + index
            width: grid.cellWidth
            height: grid.cellHeight
            z: tile.dragged ? 1 : 0

            OutputBlock {
                id: tile

                readonly property bool dragged: dragArea.drag.active

                objectName: "memberTile" + index
                width: cell.width - metrics.stripBlockSpacing
                height: cell.height - metrics.stripBlockSpacing
                channel: cell.member
                shades: colors.selectedColors(cell.memberType)
                active: cell.member !== null && (cell.member.faderTouched || cell.member.rotaryTouched)
                showPanner: cell.memberType === Kestrune.StripTypeInput
                showPannerValue: cell.member !== null && cell.member.rotaryTouched && channelContent.selectedAuxIndex < 0
                hasBusAssigns: cell.member !== null && cell.member.sends ? cell.member.sends.hasBusAssigns : false
                showMeter: cell.memberType !== Kestrune.StripTypeControlGroup
                scale: !body.spillEditModeEnabled ? 1 : dragged ? 1.2 : 0.9

                Behavior on scale {
                    NumberAnimation { duration: metrics.fastTime }
                }

                Rectangle {
                    objectName: "spillOutline"
                    anchors.fill: parent
                    visible: body.isOutlined(cell.member, body.spillRevision)
                    color: "transparent"
                    border.color: colors.cgChannel
                    border.width: 2
                }
            }

            MouseArea {
                id: dragArea
                objectName: "memberEditArea" + index
                anchors.fill: tile
                enabled: body.spillEditModeEnabled
                drag.target: tile
                drag.minimumX: -cell.x - 10
                drag.minimumY: -cell.y - 10
                onClicked: body.toggleSpillMember(cell.member)
                onReleased: {
                    if (drag.active) {
                        const centre = tile.mapToItem(grid.contentItem, tile.width / 2, tile.height / 2);
                        const target = grid.indexAt(centre.x, centre.y);
                        if (target >= 0 && target !== index)
                            body.channel.moveChannel(index, target);
                    }
                    tile.x = 0;
                    tile.y = 0;
                }
            }
        }
    }
}
