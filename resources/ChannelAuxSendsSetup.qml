import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0
import Kestrune.Ranges 1.0
import Kestrune.ResponseCurves 1.0
import Quorvel.Components 2.0

// The aux sends of an input channel as tiles: a press selects a send (assigning it to the
// surface and soloing its bus master as the preferences ask), the buttons at the left set the
// selected send's tap point, and the first two side rotaries set its level and pan.
ChannelSubView {
    id: view

    property QtObject selectedSend: null
    property int selectedSendIndex: -1
    property bool assignOnSelect: true
    // The page selected a block of the strip, so it clears that block again.
    property bool hasBeenSelected: false
    // The send whose bus master the page soloed.
    property QtObject pressedSend: null

    readonly property QtObject preferences: uiModel.session.preferences
    readonly property bool soloOnSelect: preferences ? preferences.soloOnChannelBusSetupSelect : false
    readonly property QtObject auxSends: channel && channel.sends ? channel.sends.auxSends : null
    readonly property var auxShades: colors.selectedColors(Kestrune.StripTypeAux)
    readonly property color auxColour: colors.channelColor(Kestrune.StripTypeAux)
    readonly property bool sendControlsActive: isActive && selectedSend !== null
    readonly property real selectedBalance: selectedSend && selectedSend.pan ? selectedSend.pan.balance : 0

    // The pan as the rotary reads it: "Centered", or the amount and the side.
    function panText(balance) {
        const amount = Math.round(balance);
        if (amount === 0)
            return qsTr("Centered") + phrase.isTranslatable;
        return Math.abs(amount) + (amount < 0 ? qsTr("% L") : qsTr("% R")) + phrase.isTranslatable;
    }

    function selectSend(send, index) {
        hasBeenSelected = true;
        selectedSend = send;
        selectedSendIndex = index;
        if (preferences.soloOnChannelBusSetupSelect && preferences.soloAssignsAuxesToFaders) {
            channelContent.selectedAuxIndex = index;
        } else if (assignOnSelect) {
            channelContent.selectedAuxIndex = index;
            selectChannelBlock(StripBlockType.AuxBlock);
        }
        if (preferences.soloOnChannelBusSetupSelect) {
            if (pressedSend && pressedSend !== send)
                pressedSend.soloBusMaster(false);
            send.soloBusMaster(true);
            pressedSend = send;
        }
    }

    function deselectSend() {
        if (preferences.soloOnChannelBusSetupSelect && pressedSend)
            pressedSend.soloBusMaster(false);
        selectedSend = null;
        pressedSend = null;
        selectedSendIndex = -1;
        clearSelection();
    }

    function clearSelection() {
        if (!hasBeenSelected)
            return;
        clearSelectedChannelBlock();
        hasBeenSelected = false;
    }

    function pressTile(send, index) {
        if (send === selectedSend)
            deselectSend();
        else
            selectSend(send, index);
    }

    // The send at the selected index of the shown channel, or none.
    function followSelectedIndex(index) {
        selectedSendIndex = index;
        selectedSend = index >= 0 && auxSends ? auxSends.sendAt(index) : null;
    }

    title: qsTr("Aux Sends") + phrase.isTranslatable
    titleColor: colors.channelColor(uiModel.currentSelection ? uiModel.currentSelection.type
                                                             : Kestrune.StripTypeInput)
    excludedChannelTypes: [Kestrune.StripTypeAux, Kestrune.StripTypeGroup, Kestrune.StripTypeMaster,
                           Kestrune.StripTypeMatrix, Kestrune.StripTypeSolo, Kestrune.StripTypeControlGroup,
                           Kestrune.StripTypeSoft]

    topBarActions: [
        Action {
            objectName: "soloOnSelectAction"
            text: qsTr("Solo on select") + phrase.isTranslatable
            iconSource: "img/common/headphones"
            highlightEnabled: view.soloOnSelect
            highlightColor: colors.auxBlock
            onTriggered: view.preferences.soloOnChannelBusSetupSelect = !view.preferences.soloOnChannelBusSetupSelect
        },
        Action {
            objectName: "assignOnSelectAction"
            text: qsTr("Assign on sel.") + phrase.isTranslatable
            iconSource: "img/common/checkbox"
            highlightEnabled: view.assignOnSelect
            highlightColor: colors.auxBlock
            onTriggered: {
                view.assignOnSelect = !view.assignOnSelect;
                if (!view.assignOnSelect)
                    view.clearSelection();
            }
        }
    ]

    // Another input channel keeps the selected index: its send there becomes the selected one.
    onAuxSendsChanged: {
        if (channelContent.selectedAuxIndex >= 0)
            followSelectedIndex(channelContent.selectedAuxIndex);
    }

    Connections {
        target: channelContent
        function onSelectedAuxIndexChanged() { view.followSelectedIndex(channelContent.selectedAuxIndex); }
    }

    Column {
        id: positionButtons
        objectName: "sendPositionButtons"
        visible: view.selectedSend !== null
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: metrics.controlSizeExtraLarge
        spacing: metrics.marginLarge

        Repeater {
            model: [
                { "name": "preMuteButton", "text": qsTr("Pre-Mute"), "position": Kestrune.Bus_PreMute },
                { "name": "preFaderButton", "text": qsTr("Pre-Fader"), "position": Kestrune.Bus_PreFade },
                { "name": "postFaderButton", "text": qsTr("Post-Fader"), "position": Kestrune.Bus_PostFade }
            ]

            ColorButton {
                readonly property bool current: view.selectedSend !== null && view.selectedSend.type === modelData.position

                objectName: modelData.name
                width: positionButtons.width
                height: width
                text: modelData.text + phrase.isTranslatable
                iconSource: current ? "img/common/checkmark" : ""
                color: current ? colors.auxBlock : colors.lightGrey
                onClicked: view.selectedSend.type = modelData.position
            }
        }
    }

    GridView {
        id: grid
        objectName: "auxSendGrid"
        anchors.left: positionButtons.right
        anchors.leftMargin: metrics.marginLarge
        anchors.right: rotaries.left
        anchors.top: parent.top
        anchors.topMargin: metrics.marginLarge
        anchors.bottom: parent.bottom
        clip: true
        cellWidth: metrics.stripWidth
        cellHeight: metrics.outputBlockHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        model: view.auxSends

        delegate: Item {
            width: grid.cellWidth
            height: grid.cellHeight

            AuxPanelItem {
                readonly property bool isSelectedSend: channelSend !== null && channelSend === view.selectedSend

                objectName: "auxPanel" + index
                anchors.fill: parent
                anchors.margins: metrics.stripBlockSpacing / 2
                channelSend: modeldata
                active: sendOn
                selected: isSelectedSend
                shades: isSelectedSend ? [view.auxShades[0], view.auxShades[0]].concat(view.auxShades.slice(2))
                                       : view.auxShades
                onPressed: view.pressTile(channelSend, index)
            }
        }
    }

    RotaryControlColumn {
        id: rotaries
        objectName: "auxSendRotaries"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        rotaryIndicator1: Component {
            RotaryIndicator {
                objectName: "auxGainRotary"
                readonly property bool sendOn: view.selectedSend ? view.selectedSend.enabled : false

                active: view.sendControlsActive
                color: view.auxColour
                secondaryEnabled: true
                primaryUnit: Unit.Decibel
                primaryValue: view.selectedSend ? view.selectedSend.level : GainRange.MinValue
                primaryHintText: qsTr("Gain") + phrase.isTranslatable
                secondaryPrefixText: (sendOn ? qsTr("Enabled") : qsTr("Disabled")) + phrase.isTranslatable
                secondaryHintText: (sendOn ? qsTr("Click to disable") : qsTr("Click to enable")) + phrase.isTranslatable
                onPrimaryControlChanged: view.selectedSend.level
                                         = FaderResponseCurve.calculateOffset(view.selectedSend.level, 2 * valueChange)
                onRotaryPressed: view.selectedSend.enabled = !view.selectedSend.enabled
            }
        }

        rotaryIndicator2: Component {
            RotaryIndicator {
                objectName: "auxPanRotary"
                active: view.sendControlsActive && view.selectedSend.isStereo
                color: view.auxColour
                inactiveColor: view.auxColour
                secondaryEnabled: true
                primaryShowZeroValue: false
                primaryPrefixText: view.panText(view.selectedBalance)
                primaryHintText: qsTr("Pan") + phrase.isTranslatable
                secondaryHintText: qsTr("Click to reset") + phrase.isTranslatable
                onPrimaryControlChanged: view.selectedSend.pan.balance = view.selectedSend.pan.balance + valueChange
                onRotaryPressed: view.selectedSend.pan.toggleBalance()
            }
        }
    }
}
