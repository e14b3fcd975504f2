import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0
import Kestrune.Ranges 1.0
import Kestrune.ResponseCurves 1.0
import Kestrune.Components 1.0
import "WheelEventInterpreter.js" as WheelEventInterpreter

// The aux sends of an input strip, one row each. A left click selects the send (and with
// aux-to-fader on puts the sends on the faders); any other button switches the send on or
// off; press and hold puts the sends on the rotaries. Control and the wheel move the level
// along the fader law, Control, Alt and the wheel the send's pan. All aux lists of the screen
// scroll together.
ListView {
    id: list

    property bool isSelected: false
    property bool safeEnabled: false
    // The strip kind's colours.
    property var shades: []

    // The strip asks to be selected.
    signal selectStrip()

    readonly property var auxShades: colors.selectedColors(Kestrune.StripTypeAux)
    readonly property var listShades: [auxShades[0], shades.length > 2 ? shades[2] : "transparent",
                                       colors.channelDarkBg, colors.channelDarkBg, colors.background]
    readonly property bool auxOnFaders: channelContent.faderControlTarget === StripBlockType.AuxBlock
    readonly property bool auxOnRotaries: channelContent.rotaryControlTarget === StripBlockType.AuxBlock
    readonly property QtObject preferences: uiModel.session.preferences

    function selectRow(row) {
        list.selectStrip();
        channelContent.selectedAuxIndex = row;
    }

    clip: true
    spacing: metrics.stripBlockSpacing
    boundsBehavior: Flickable.StopAtBounds
    pressDelay: 80
    // The list holds a press back for its delay; it must take the other buttons too, or a
    // right click let go within the delay never reaches the row.
    AcceptedButtons.buttons: Qt.LeftButton | Qt.RightButton
    cacheBuffer: Math.max(0, settings.numberOfBusChannels * metrics.stripBlockHeightSmall)

    // The shared scroll position: written while this list is moved, followed otherwise.
    onContentYChanged: {
        if (moving)
            channelContent.auxListY = contentY;
    }
    Binding on contentY {
        value: channelContent.auxListY
        when: !list.moving
        restoreMode: Binding.RestoreNone
    }
    Connections {
        target: channelContent
        function onSelectedAuxIndexChanged() {
            const row = channelContent.selectedAuxIndex;
            if (row < 0 || row >= list.count)
                return;
            list.positionViewAtIndex(row, ListView.Contain);
            channelContent.auxListY = list.contentY;
        }
    }

    delegate: BusSendBlock {
        id: row

        objectName: "auxRow" + index
        readonly property QtObject send: modeldata
        readonly property bool isSelectedAux: index === channelContent.selectedAuxIndex

        width: ListView.view.width
        height: metrics.stripBlockHeightSmall
        enabled: !list.moving
        name: send ? send.name : ""
        panValue: send && send.pan ? send.pan.balance : 0
        isStereo: send ? send.isStereo : false
        level: send ? send.level : GainRange.MinValue
        sendEnabled: send ? send.enabled : false
        type: send ? send.type : Kestrune.Bus_PostFade
        sendsSafe: list.safeEnabled
        active: list.isSelected || (isSelectedAux && (list.auxOnFaders || list.auxOnRotaries))
        shades: isSelectedAux && (channelContent.selectedAux === send || list.auxOnFaders || list.auxOnRotaries)
                ? list.auxShades : list.listShades

        onClicked: {
            if (!send)
                return;
            if (mouse.button !== Qt.LeftButton) {
                send.enabled = !send.enabled;
                return;
            }
            list.selectRow(index);
            if (list.preferences.auxesToFadersEnabled) {
                channelContent.pressAndHoldAssignedAuxesToRotaries = false;
                selectChannelBlock(StripBlockType.AuxBlock);
            }
        }
        onPressAndHold: {
            list.selectRow(index);
            channelContent.pressAndHoldAssignedAuxesToRotaries = true;
            selectChannelBlock(StripBlockType.AuxBlock);
        }
        onWheel: {
            if (!(wheel.modifiers & Qt.ControlModifier) || !send) {
                wheel.accepted = false;
                return;
            }
            const step = WheelEventInterpreter.yDelta(wheel);
            if (wheel.modifiers & Qt.AltModifier) {
                if (send.pan)
                    send.pan.balance = send.pan.balance + step;
            } else {
                const factor = Math.abs(send.level) <= 0.3 ? 1 : 2;
                send.level = FaderResponseCurve.calculateOffset(send.level, step * factor);
            }
            wheel.accepted = true;
        }
    }
}
