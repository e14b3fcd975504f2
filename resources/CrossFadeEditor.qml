import QtQuick 2.15
import Quorvel.Components 2.0
import Kestrune.Components 1.0
import kestrune 1.0
import "WheelEventInterpreter.js" as WheelEventInterpreter

// The channel picker of the crossfade times: the strips whose fader crossfade a snapshot
// recall uses, one time for all picked strips set with the fifth side rotary or the wheel.
// The picked channels take the time when the user confirms (the session menu writes it) or
// resets it to 0 s.
ChannelPicker {
    id: editor

    property real crossfadeTime: 0
    property bool editingMultipleSnapshots: false
    property bool showStoredTimes: true
    property color selectionColor: colors.crossfades
    readonly property real maximumTime: 60
    // A rotary step, and a step while the rotary is pressed.
    readonly property real fineStep: 0.1
    readonly property real coarseStep: 1.0

    function clampTime(time) {
        return Math.max(0, Math.min(maximumTime, time));
    }

    // The picked channels take the editor's time.
    function updateSelectionToModel() {
        for (let i = 0; i < selectedItems.length; ++i)
            selectedItems[i].crossfadeTime = crossfadeTime;
    }

    function changeTime(steps, pressed) {
        if (selectionCount === 0)
            return;
        crossfadeTime += steps * (pressed ? coarseStep : fineStep);
    }

    // To whole seconds, a shown 1.5 going up.
    function roundTime() {
        crossfadeTime = Math.round(crossfadeTime + 0.05);
    }

    function resetTime() {
        crossfadeTime = 0;
        updateSelectionToModel();
    }

    title: qsTr("Crossfades") + phrase.isTranslatable
    titleColor: colors.crossfades
    showOkButton: false
    excludedStripTypes: [Kestrune.StripTypeAux, Kestrune.StripTypeGroup, Kestrune.StripTypeMaster,
                         Kestrune.StripTypeSolo]

    onCrossfadeTimeChanged: {
        const clamped = clampTime(crossfadeTime);
        if (clamped !== crossfadeTime)
            crossfadeTime = clamped;
    }
    // Every opening starts from 0 s.
    onViewStatusChanged: {
        if (viewStatus === ViewStatus.Activating)
            crossfadeTime = 0;
    }

    positionDelegate: Component {
        UnitLabeledPickerDelegate {
            id: strip

            objectName: "crossfadeStrip"
            showValue: !!channel && (picked || editor.showStoredTimes)
            value: picked ? editor.crossfadeTime : (channel ? channel.crossfadeTime : 0)
            unitText: "s"
            valueColor: picked ? editor.selectionColor : colors.lightText
            onWheel: {
                if (strip.picked)
                    editor.crossfadeTime += WheelEventInterpreter.yDelta(wheel);
            }
        }
    }

    topBarActions: [
        Action {
            objectName: "selectAllAction"
            text: qsTr("Select All") + phrase.isTranslatable
            onTriggered: editor.selectAll()
        },
        Action {
            objectName: "selectAllInputsAction"
            text: qsTr("Select All Inputs") + phrase.isTranslatable
            onTriggered: editor.selectAll(Kestrune.StripTypeInput)
        },
        Action {
            objectName: "resetCrossfadesAction"
            text: qsTr("Reset to 0s") + phrase.isTranslatable
            onTriggered: viewStack.openView(resetConfirmation, "Confirm Reset", {}, false)
        }
    ]

    Component {
        id: resetConfirmation

        ConfirmDialog {
            title: "Confirm Reset"
            text: "Reset cross fades on selected channels"
            onOkClicked: editor.resetTime()
        }
    }

    Column {
        objectName: "crossfadeLabels"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: metrics.marginLarge
        z: 1

        CommonText {
            objectName: "multipleSnapshotsLabel"
            visible: editor.editingMultipleSnapshots
            font.pixelSize: metrics.fontSizeMedium
            text: "Updating Multiple Snapshots"
        }
        CommonText {
            objectName: "editingLabel"
            font.pixelSize: metrics.fontSizeMedium
            text: "Editing " + (editor.selectionCount === 1 && editor.selectedItems[0]
                                ? editor.selectedItems[0].name + " crossfade"
                                : editor.selectionCount + " crossfades")
        }
    }

    RotaryIndicator {
        id: timeRotary
        objectName: "crossfadeRotary"
        anchors.right: confirmButton.left
        anchors.bottom: parent.bottom
        rotaryIndex: 5
        active: editor.active
        color: editor.selectionColor
        primaryHintText: qsTr("Crossfade time") + phrase.isTranslatable
        primaryUnit: Unit.Time
        primaryValue: editor.crossfadeTime
        secondaryEnabled: true
        secondaryHintText: "Click to round"
        onPrimaryControlChanged: editor.changeTime(valueChange, timeRotary.pressed)
        onRotaryPressed: editor.roundTime()
    }

    ColorButton {
        id: confirmButton
        objectName: "confirmCrossfadesButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: metrics.stripWidth
        height: metrics.stripWidth
        text: qsTr("Confirm Crossfades") + phrase.isTranslatable
        iconSource: "qrc:///Quorvel/components/img/checkmark"
        color: colors.darkGreen
        onClicked: editor.accept()
    }
}
