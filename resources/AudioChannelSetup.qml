import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Quorvel.Components 2.0
import "DelayStep.js" as DelayStep
import "RoutingHelper.js" as RoutingHelper

// The body of the channel set-up page for an audio channel: the signal flow of the channel
// from its source through input processing, insert A, channel processing and insert B to its
// outputs, the top-bar actions the set-up page shows for it, and the input gain, the second
// socket property, the trim and the delay on the four side rotaries.
Item {
    id: body

    // The set-up page is active, on top, and the channel is no control group.
    property bool active: false
    // The channel facade.
    property QtObject channel: null
    property real topMargin: 0
    readonly property var actions: [stereoModeAction, monoStereoAction, auxModeAction, groupModeAction, safesAction,
                                    listenAction, soloModeAction, copyAction, presetsAction, gangAction]

    // The set-up page shows its rename dialog or its presets view.
    signal renameDialogRequested()
    signal presetsRequested()

    readonly property int channelType: channel ? channel.type : Kestrune.StripTypeEmpty
    readonly property bool isInput: channelType === Kestrune.StripTypeInput
    readonly property bool isSolo: channelType === Kestrune.StripTypeSolo
    readonly property bool isMaster: channelType === Kestrune.StripTypeMaster
    readonly property bool isMatrix: channelType === Kestrune.StripTypeMatrix
    readonly property bool isStereo: channel ? channel.isStereo : false
    readonly property bool stereoInput: isInput && isStereo
    readonly property int stereoMode: channel ? channel.stereoMode : Channel.Mono
    readonly property var shades: colors.selectedColors(channelType)
    readonly property QtObject input: channel ? channel.input : null
    readonly property QtObject receiver: channel ? channel.inputSockets : null
    readonly property QtObject leftSender: receiver && receiver.leftSocket ? receiver.leftSocket.senderSocket : null
    readonly property QtObject rightSender: receiver && receiver.rightSocket ? receiver.rightSocket.senderSocket : null
    readonly property bool receiverHasGain: receiver ? receiver.hasGainProperty : false
    readonly property bool receiverHasPad: receiver ? receiver.hasPadProperty : false
    readonly property bool receiverHasPhantom: receiver ? receiver.hasPhantomProperty : false
    readonly property bool receiverHasFrequency: receiver ? receiver.hasFrequencyProperty : false
    readonly property bool ammActive: isInput && channel.channelAutomixer ? channel.channelAutomixer.active : false
    readonly property QtObject preInsert: channel && !isSolo ? channel.preInsert : null
    readonly property QtObject postInsert: channel && !isSolo ? channel.postInsert : null
    readonly property bool insertAOn: preInsert ? preInsert.enabled : false
    readonly property bool insertBOn: postInsert ? postInsert.enabled : false
    readonly property bool safesOn: channel ? safeUtil.oneOrMoreSafesEnabled(channel.safes, channel.socketPropertiesScope)
                                            : false

    // Where the arrows after each column start (block rows in halves; 0 is straight).
    readonly property real sourceArrowStart: isInput && channel.recordingInsert && channel.recordingInsert.enabled ? 4.5 : 0
    readonly property real inputProcessingArrowStart: {
        const delayOn = input ? input.delayEnabled : false;
        if (isSolo)
            return delayOn ? 2 : 0;
        if (channel && channel.valvora && channel.valvora.enabled)
            return stereoInput ? 4 : 3;
        if (delayOn)
            return stereoInput ? 3 : 2;
        if (stereoInput && (input.balance !== 0 || input.width !== 0))
            return 2;
        return 0;
    }
    readonly property real insertAArrowStart: insertAOn ? 2.5 : 0
    readonly property bool insertAWarning: preInsert !== null && preInsert.returnReceiver !== null
                                           && !preInsert.returnReceiver.isRouted
    readonly property real channelProcessingArrowStart: {
        if (!channel || isSolo)
            return 0;
        const eqOn = channel.eq ? channel.eq.enabled : false;
        const multibandOn = channel.multiDynamics ? channel.multiDynamics.enabled : false;
        const keyedOn = channel.keyedDynamics ? channel.keyedDynamics.enabled : false;
        if (channel.eqDynOrder === Channel.DynamicsFirst)
            return eqOn ? 3 : keyedOn ? 2 : 0;
        return keyedOn ? 3 : multibandOn ? 2 : 0;
    }
    readonly property real insertBArrowStart: ammActive ? 5.7 : insertBOn ? 2.5 : 0
    readonly property bool insertBWarning: insertBOn && postInsert.returnReceiver !== null
                                           && !postInsert.returnReceiver.isRouted

    // Going to stereo turns a mono input channel's active automixer off: the user is asked
    // first; anything else happens at once. A mode of -1 stands for the mono/stereo switch.
    function goStereo(mode) {
        if (isInput && !isStereo && ammActive)
            viewStack.openView(stereoConfirmation, qsTr("Switch stereo mode?") + phrase.isTranslatable,
                               { "mode": mode }, false);
        else
            applyStereo(mode);
    }

    function applyStereo(mode) {
        if (mode < 0)
            channel.isStereo = true;
        else
            channel.stereoMode = mode;
    }

    function setStereoMode(mode) {
        stereoModeAction.expanded = false;
        if (mode === Channel.Stereo)
            goStereo(mode);
        else
            channel.stereoMode = mode;
    }

    function toggleStereo() {
        if (isStereo)
            channel.isStereo = false;
        else
            goStereo(-1);
    }

    // A default bus name of the old kind ("Aux", "Aux 3", "Aux12") becomes the new kind's
    // default name, and the user is asked for the rest of it.
    function renameAfterModeChange(oldPrefix, newName) {
        if (!new RegExp("^" + oldPrefix + "\\s?\\d{0,2}$").test(channel.name))
            return;
        channel.name = newName;
        renameDialogRequested();
    }

    function askForBusMode(toGroup) {
        clearSelectedChannelBlock();
        viewStack.openView(busModeConfirmation, qsTr("Confirm Mode Change") + phrase.isTranslatable,
                           { "toGroup": toGroup }, false);
    }

    function changeBusMode(toGroup) {
        if (!channel)
            return;
        channel.type = toGroup ? Kestrune.StripTypeGroup : Kestrune.StripTypeAux;
        if (toGroup)
            renameAfterModeChange("Aux", "Group ");
        else
            renameAfterModeChange("Group", "Aux ");
    }

    function copyChannel() {
        viewStack.openView("ChannelCopyView.qml", qsTr("Copy Channel") + phrase.isTranslatable, {
            "title": qsTr("Copy Channel") + phrase.isTranslatable,
            "text": qsTr("Copy To") + phrase.isTranslatable,
            "channel": uiModel.currentSelection
        }, false);
    }

    // A press of a socket-property rotary switches the left input's sender and gives the
    // right one the same state where it has the property.
    function toggleSenderProperty(property, rightHas) {
        if (!leftSender)
            return;
        leftSender[property] = !leftSender[property];
        if (rightSender && rightSender[rightHas])
            rightSender[property] = leftSender[property];
    }

    ChannelSafeUtil {
        id: safeUtil
    }

    ChannelGangManager {
        id: gangEditor
        channel: body.channel
    }

    Action {
        id: stereoModeAction
        objectName: "stereoModeAction"
        text: RoutingHelper.stereoModeText(body.stereoMode) + phrase.isTranslatable
        iconSource: RoutingHelper.stereoModeIcon(body.stereoMode)
        enabled: body.isMaster
        onTriggered: expanded = !expanded
        subActions: [
            Action {
                objectName: "monoModeAction"
                text: qsTr("Mono") + phrase.isTranslatable
                iconSource: RoutingHelper.stereoModeIcon(Channel.Mono)
                onTriggered: body.setStereoMode(Channel.Mono)
            },
            Action {
                objectName: "stereoModeStereoAction"
                text: qsTr("Stereo") + phrase.isTranslatable
                iconSource: RoutingHelper.stereoModeIcon(Channel.Stereo)
                onTriggered: body.setStereoMode(Channel.Stereo)
            },
            Action {
                objectName: "lcrModeAction"
                text: qsTr("LCR") + phrase.isTranslatable
                iconSource: RoutingHelper.stereoModeIcon(Channel.LCR)
                onTriggered: body.setStereoMode(Channel.LCR)
            },
            Action {
                objectName: "lrmModeAction"
                text: qsTr("LRM") + phrase.isTranslatable
                iconSource: RoutingHelper.stereoModeIcon(Channel.LRM)
                onTriggered: body.setStereoMode(Channel.LRM)
            }
        ]
    }

    Action {
        id: monoStereoAction
        objectName: "monoStereoAction"
        text: RoutingHelper.stereoModeText(body.stereoMode) + phrase.isTranslatable
        iconSource: RoutingHelper.stereoModeIcon(body.stereoMode)
        enabled: body.channel !== null && !body.isMatrix && !body.isMaster
        onTriggered: body.toggleStereo()
    }

    Action {
        id: auxModeAction
        objectName: "auxModeAction"
        text: qsTr("Mode: Aux") + phrase.isTranslatable
        iconSource: "/img/channelsetup/auxbus"
        enabled: body.channelType === Kestrune.StripTypeAux
        onTriggered: body.askForBusMode(true)
    }

    Action {
        id: groupModeAction
        objectName: "groupModeAction"
        text: qsTr("Mode: Group") + phrase.isTranslatable
        iconSource: "/img/channelsetup/groupbus"
        enabled: body.channelType === Kestrune.StripTypeGroup
        onTriggered: body.askForBusMode(false)
    }

    Action {
        id: safesAction
        objectName: "safesAction"
        text: qsTr("Safes") + phrase.isTranslatable
        iconSource: body.safesOn ? "img/common/padlock-closed" : "img/common/padlock-open"
        highlightEnabled: body.safesOn
        highlightColor: colors.safe
        enabled: body.channel !== null && !body.isSolo
        onTriggered: openChannelSafeSetupView()
    }

    Action {
        id: listenAction
        objectName: "listenAction"
        readonly property bool preFader: body.isSolo && body.channel.preFaderListenEnabled

        text: (preFader ? qsTr("Pre-Fader") : qsTr("Post-Fader")) + phrase.isTranslatable
        iconSource: preFader ? "img/channelsetup/pfl" : "img/channelsetup/afl"
        enabled: body.isSolo
        onTriggered: body.channel.preFaderListenEnabled = !body.channel.preFaderListenEnabled
    }

    Action {
        id: soloModeAction
        objectName: "soloModeAction"
        readonly property bool single: body.isSolo && body.channel.soloMode === SoloChannel.SingleSolo

        text: (single ? qsTr("Single") : qsTr("Multi")) + phrase.isTranslatable
        iconSource: "img/common/headphones"
        enabled: body.isSolo
        onTriggered: body.channel.soloMode = single ? SoloChannel.MultiSolo : SoloChannel.SingleSolo
    }

    Action {
        id: copyAction
        objectName: "copyChannelAction"
        text: qsTr("Copy Channel") + phrase.isTranslatable
        iconSource: "img/common/copy"
        enabled: body.channel !== null && !body.isSolo
        onTriggered: body.copyChannel()
    }

    Action {
        id: presetsAction
        objectName: "presetsAction"
        text: qsTr("Presets") + phrase.isTranslatable
        iconSource: "img/common/presets"
        enabled: body.channel !== null && !body.isSolo
        onTriggered: body.presetsRequested()
    }

    Action {
        id: gangAction
        objectName: "gangAction"
        text: (body.channel && body.channel.belongsToGang ? qsTr("Edit Gang") : qsTr("Add Gang")) + phrase.isTranslatable
        iconSource: "img/common/link"
        enabled: body.channel !== null && !body.isSolo
        onTriggered: gangEditor.openGangEditor()
    }

    Component {
        id: stereoConfirmation

        ConfirmDialog {
            property int mode: -1

            title: qsTr("Switch stereo mode?") + phrase.isTranslatable
            text: qsTr("Changing stereo mode will disable Automixer on this channel. Continue?") + phrase.isTranslatable
            okText: qsTr("OK") + phrase.isTranslatable
            cancelText: qsTr("Cancel") + phrase.isTranslatable
            onOkClicked: body.applyStereo(mode)
        }
    }

    Component {
        id: busModeConfirmation

        ConfirmDialog {
            property bool toGroup: true

            title: qsTr("Confirm Mode Change") + phrase.isTranslatable
            text: (toGroup ? qsTr("Changing this Aux bus into a Group will reset all sends from channels to it, losing its mix. Continue?")
                           : qsTr("Changing this Group bus into a Aux will reset all channel assignments to it. Continue?"))
                  + phrase.isTranslatable
            okText: qsTr("Change") + phrase.isTranslatable
            cancelText: qsTr("Cancel") + phrase.isTranslatable
            onOkClicked: body.changeBusMode(toGroup)
        }
    }

    Flickable {
        id: flow
        objectName: "signalFlow"
        anchors.left: parent.left
        anchors.right: rotaries.left
        anchors.top: parent.top
        anchors.topMargin: body.topMargin
        anchors.bottom: parent.bottom
        contentWidth: flowRow.width
        contentHeight: flowRow.height
        // The console's screens are wide enough; a desktop window may not be.
        interactive: !consoleStatus.isConsole
        clip: !consoleStatus.isConsole
        boundsBehavior: Flickable.StopAtBounds

        Row {
            id: flowRow
            objectName: "signalFlowRow"
            x: metrics.marginLarge

            SourceColumn {
                objectName: "setupSourceColumn"
                channel: body.channel
                shades: body.shades
            }

            SignalArrow {
                objectName: "sourceArrow"
                startBlock: body.sourceArrowStart
                endBlock: 0
            }

            InputProcessingColumn {
                objectName: "setupInputProcessingColumn"
                channel: body.channel
                shades: body.shades
            }

            SignalArrow {
                objectName: "inputProcessingArrow"
                width: body.isSolo ? metrics.stripWidth * 2 : halfStrip
                startBlock: body.inputProcessingArrowStart
                endBlock: 0
            }

            InsertColumn {
                objectName: "setupInsertAColumn"
                visible: !body.isSolo
                channel: body.channel
                shades: body.shades
                insertObject: body.preInsert
                insertType: InsertType.PreInsert
                insertLabel: "A"
                isSafe: body.channel && body.channel.safes ? body.channel.safes.preInsertSafeEnabled : false
            }

            SignalArrow {
                objectName: "insertAArrow"
                visible: !body.isSolo
                startBlock: body.insertAArrowStart
                endBlock: 0
                showWarning: body.insertAWarning
            }

            ChannelProcessingColumn {
                objectName: "setupChannelProcessingColumn"
                channel: body.channel
                shades: body.shades
            }

            SignalArrow {
                objectName: "channelProcessingArrow"
                width: body.isSolo ? metrics.stripWidth * 2 : halfStrip
                startBlock: body.channelProcessingArrowStart
                endBlock: 0
            }

            InsertColumn {
                objectName: "setupInsertBColumn"
                visible: !body.isSolo
                channel: body.channel
                shades: body.shades
                insertObject: body.postInsert
                insertType: InsertType.PostInsert
                insertLabel: "B"
                isSafe: body.channel && body.channel.safes ? body.channel.safes.postInsertSafeEnabled : false
            }

            SignalArrow {
                objectName: "insertBArrow"
                visible: !body.isSolo
                startBlock: body.insertBArrowStart
                endBlock: 0
                showWarning: body.insertBWarning
            }

            OutputsColumn {
                objectName: "setupOutputsColumn"
                channel: body.channel
                shades: body.shades
            }
        }
    }

    RotaryControlColumn {
        id: rotaries
        objectName: "setupRotaries"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: body.topMargin
        anchors.bottom: parent.bottom

        rotaryIndicator1: Component {
            RotaryIndicator {
                objectName: "inputGainRotary"
                readonly property bool padOn: body.receiver ? body.receiver.padEnabled : false

                active: body.active && body.receiverHasGain
                color: colors.inputBlock
                secondaryEnabled: body.receiverHasPad
                primaryUnit: Unit.Decibel
                primaryValue: body.receiver ? body.receiver.gain : 0
                primaryHintText: qsTr("Input Gain") + phrase.isTranslatable
                secondaryPrefixText: (padOn ? qsTr("Pad On") : qsTr("Pad Off")) + phrase.isTranslatable
                secondaryHintText: (padOn ? qsTr("Click to disable") : qsTr("Click to enable")) + phrase.isTranslatable
                onPrimaryControlChanged: {
                    if (body.receiverHasGain)
                        body.receiver.updateInputGain(valueChange);
                }
                onRotaryPressed: {
                    if (body.receiverHasPad)
                        body.toggleSenderProperty("pad", "hasPadProperty");
                }
            }
        }

        rotaryIndicator2: Component {
            RotaryIndicator {
                objectName: "secondSocketRotary"
                readonly property bool phantomOn: body.receiver ? body.receiver.phantomEnabled : false

                active: body.active && (body.receiverHasFrequency || body.receiverHasPhantom)
                color: body.receiverHasFrequency ? colors.inputBlock : colors.secondSocketRotary
                primaryUnit: body.receiverHasFrequency ? Unit.Frequency : Unit.None
                primaryValue: body.receiverHasFrequency ? body.receiver.frequency : 0
                primaryShowZeroValue: body.receiverHasFrequency
                primaryPrefixText: body.receiverHasFrequency ? ""
                                   : (phantomOn ? qsTr("On") : qsTr("Off")) + phrase.isTranslatable
                primaryHintText: (body.receiverHasFrequency ? qsTr("Frequency") : qsTr("+48V Phantom"))
                                 + phrase.isTranslatable
                onPrimaryControlChanged: {
                    if (!body.receiverHasFrequency || !body.leftSender)
                        return;
                    body.leftSender.frequency = body.leftSender.frequency * (1 + 0.025 * valueChange);
                    if (body.rightSender)
                        body.rightSender.frequency = body.leftSender.frequency;
                }
                onRotaryPressed: {
                    if (!body.receiverHasFrequency && body.receiverHasPhantom)
                        body.toggleSenderProperty("phantomPower", "hasPhantomPowerProperty");
                }
            }
        }

        rotaryIndicator3: Component {
            RotaryIndicator {
                objectName: "trimRotary"
                active: body.active && body.input !== null && !body.isSolo
                color: colors.inputBlock
                secondaryEnabled: true
                primaryUnit: Unit.Decibel
                primaryValue: body.input ? body.input.trim : 0
                primaryHintText: qsTr("Input Trim") + phrase.isTranslatable
                secondaryPrefixText: body.input ? body.input.polarityName : ""
                secondaryHintText: qsTr("Input Polarity") + phrase.isTranslatable
                onPrimaryControlChanged: body.input.trim = body.input.trim + valueChange * 0.5
                onRotaryPressed: body.input.togglePolarity()
            }
        }

        rotaryIndicator4: Component {
            RotaryIndicator {
                objectName: "delayRotary"
                readonly property bool delayOn: body.input ? body.input.delayEnabled : false

                active: body.active && body.input !== null
                color: colors.delayView
                secondaryEnabled: true
                primaryUnit: Unit.Time
                primaryValue: body.input ? body.input.delay : 0
                primaryHintText: qsTr("Delay") + phrase.isTranslatable
                secondaryPrefixText: (delayOn ? qsTr("Delay On") : qsTr("Delay Off")) + phrase.isTranslatable
                secondaryHintText: (delayOn ? qsTr("Click to disable") : qsTr("Click to enable")) + phrase.isTranslatable
                onPrimaryControlChanged: body.input.delay = body.input.delay + DelayStep.delayStep(body.input.delay, valueChange)
                onRotaryPressed: body.input.delayEnabled = !body.input.delayEnabled
            }
        }
    }
}
