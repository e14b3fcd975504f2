import QtQuick 2.15
import kestrune 1.0
import Kestrune.Ranges 1.0
import Kestrune.Components 1.0
import Quorvel.Components 2.0
import "WheelEventInterpreter.js" as WheelEventInterpreter

// The strip of a control group: its name, its mode and member count, the member list (a
// double click edits the members, press and hold spills the group) and the gain block with
// the spill mark, the total gain and the mute and solo bar. The wheel moves the fader.
ChannelStrip {
    id: strip

    property bool hideBlocks: false
    property QtObject safes: channel ? channel.safes : null
    readonly property bool spillShown: channel !== null && showCGSpill
                                       && uiModel.cgSpillModel === channel.spillSelection

    function select() {
        uiModel.selectChannel(strip.channel);
        strip.selected();
    }

    function pressOnGain() {
        if (isSelected)
            clearSelectedChannelBlock();
        else
            select();
    }

    // Opens the channel picker with the group's members selected; the picks and removals
    // are applied when the picker reports done.
    function editMembers() {
        memberEditor.editMembers();
    }

    ControlGroupMemberEditor {
        id: memberEditor
        channel: strip.channel
    }

    implicitWidth: metrics.stripWidth

    StripBlock {
        id: titleBlock
        objectName: "cgTitleBlock"
        visible: !strip.hideBlocks
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: metrics.stripBlockHeightLarge / 4
        shades: strip.shades
        selected: strip.isSelected
        onClicked: strip.select()

        SafeCircle {
            id: nameSafe
            objectName: "cgNameSafe"
            visible: strip.safes ? strip.safes.channelNameSafeEnabled : false
            anchors.left: parent.left
            anchors.leftMargin: metrics.marginExtraSmall
            anchors.verticalCenter: parent.verticalCenter
        }

        CommonText {
            objectName: "cgTitle"
            anchors.left: nameSafe.visible ? nameSafe.right : parent.left
            anchors.right: parent.right
            anchors.margins: metrics.marginExtraSmall
            anchors.verticalCenter: parent.verticalCenter
            text: strip.channel ? strip.channel.name : ""
            elide: Text.ElideMiddle
        }
    }

    StripBlock {
        id: modeBlock
        objectName: "cgModeBlock"
        visible: !strip.hideBlocks
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBlock.bottom
        anchors.topMargin: metrics.stripBlockSpacing
        height: metrics.stripBlockHeightSmall
        shades: strip.shades
        selected: strip.isSelected
        onClicked: {
            strip.select();
            openChannelSetupView();
        }

        Row {
            anchors.fill: parent
            anchors.margins: metrics.marginExtraSmall

            DoubleLabel {
                objectName: "cgMode"
                width: parent.width / 2
                primaryText: strip.channel && strip.channel.controlMode === ControlGroupMode.ControlGroup
                         ? qsTr("VCA") + phrase.isTranslatable : qsTr("Mute Group") + phrase.isTranslatable
                secondaryText: qsTr("Mode") + phrase.isTranslatable
            }
            DoubleLabel {
                objectName: "cgMemberCount"
                width: parent.width / 2
                primaryText: strip.channel ? String(strip.channel.channelModel.length) : "0"
                secondaryText: qsTr("Members") + phrase.isTranslatable
            }
        }
    }

    ChannelMemberListBlock {
        id: memberBlock
        objectName: "cgMembers"
        visible: !strip.hideBlocks
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: modeBlock.bottom
        anchors.topMargin: metrics.stripBlockSpacing
        anchors.bottom: gainBlock.top
        anchors.bottomMargin: metrics.stripBlockSpacing
        shades: strip.shades
        selected: strip.isSelected
        model: strip.channel ? strip.channel.channelModel : null
        safeEnabled: strip.safes ? strip.safes.controlGroupMembersSafeEnabled : false
        onDoubleClicked: {
            strip.select();
            strip.editMembers();
        }
        onPressAndHold: {
            strip.select();
            toggleCgSpill(strip.channel);
        }
    }

    StripBlock {
        id: gainBlock
        objectName: "cgGainBlock"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: metrics.stripBlockHeightLarge
        shades: strip.shades
        selected: strip.isSelected
        onPressed: strip.pressOnGain()
        onWheel: {
            if (!strip.channel) {
                wheel.accepted = false;
                return;
            }
            strip.channel.faderGain = strip.channel.faderGain + WheelEventInterpreter.yDelta(wheel);
            wheel.accepted = true;
        }

        Text {
            id: groupName
            objectName: "cgGainName"
            anchors.left: parent.left
            anchors.right: spillIcon.left
            anchors.top: parent.top
            anchors.margins: metrics.marginSmall
            text: strip.channel ? strip.channel.name : ""
            color: colors.lightText
            font.pixelSize: 20
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        Image {
            id: spillIcon
            objectName: "cgSpillIcon"
            visible: strip.spillShown
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: metrics.marginSmall
            width: 30
            height: 30
            source: "img/common/spill"
        }

        SafeCircle {
            objectName: "cgGainSafe"
            visible: strip.safes ? strip.safes.faderSafeEnabled || strip.safes.muteSafeEnabled : false
            anchors.left: parent.left
            anchors.leftMargin: metrics.marginSmall
            anchors.top: groupName.bottom
            anchors.topMargin: metrics.marginExtraSmall
        }

        UnitFormatter {
            id: gainFormat
            unit: Unit.Decibel
            valuePrecision: 1
            value: strip.channel ? strip.channel.totalGain : GainRange.MinValue
        }

        Text {
            objectName: "cgTotalGain"
            anchors.left: parent.left
            anchors.leftMargin: metrics.marginSmall
            anchors.bottom: gainBar.top
            anchors.bottomMargin: metrics.marginSmall
            text: gainFormat.valueString + " " + gainFormat.unitString
            color: colors.lightText
            font.pixelSize: metrics.fontSizeMedium
        }

        GainIndicator {
            id: gainBar
            objectName: "cgGainBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: indicator.top
            anchors.margins: metrics.marginSmall
            height: 4
            value: strip.channel ? strip.channel.totalGain : GainRange.MinValue
            indicatorColor: colors.lightText
        }

        MuteSoloIndicator {
            id: indicator
            objectName: "cgMuteSolo"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 4
            muteEnabled: strip.channel ? strip.channel.muteEnabled : false
            soloEnabled: strip.channel ? strip.channel.soloEnabled : false
        }
    }
}
