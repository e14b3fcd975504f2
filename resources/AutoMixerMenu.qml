import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Quorvel.Components 2.0

// The session's automixer: which card runs it, the conform of a card that has just become
// one, the two mixers' switches and floors (on the third and fourth side rotaries) and the
// weight resets. Every value is a live view of the automixer model.
View {
    id: view

    readonly property bool isActive: viewStatus === ViewStatus.Active
    readonly property bool cardPresent: automixer.automixerDevice !== AutomixerType.None
    readonly property int slotToConform: automixer.exoSlotToConform
    readonly property string conformDeviceName: qsTr("EXO %1").arg(slotToConform) + phrase.isTranslatable
    // The resets of the top bar: the view-stack name, the question, the call and the note.
    readonly property var resets: ({
        "all": { "name": "ConfirmWeightAllClear", "question": qsTr("Reset weights of all channels?"),
                 "done": qsTr("All weights reset") },
        "a": { "name": "ConfrimWeightAClear", "question": qsTr("Reset weights for all channels in AMM A?"),
               "done": qsTr("AMM A weights reset") },
        "b": { "name": "ConfirmWeightBClear", "question": qsTr("Reset weights for all channels in AMM B?"),
               "done": qsTr("AMM B weights reset") }
    })

    function cardText() {
        if (cardPresent)
            return (automixer.automixerDevice === AutomixerType.Exo1 ? qsTr("Using AMM in EXO 1")
                                                                     : qsTr("Using AMM in EXO 2")) + phrase.isTranslatable;
        return (slotToConform > 0 ? qsTr("EXO-AMM card not active") : qsTr("EXO-AMM card not present"))
               + phrase.isTranslatable;
    }

    function resetWeights(which) {
        if (which === "a")
            automixer.resetMixerAWeights();
        else if (which === "b")
            automixer.resetMixerBWeights();
        else
            automixer.resetAllMixerWeights();
        resetIndicator.subText = resets[which].done + phrase.isTranslatable;
        resetIndicator.show();
    }

    function askToResetWeights(which) {
        resetAction.expanded = false;
        viewStack.openView(resetConfirmation, resets[which].name, { "which": which }, false);
    }

    function askToConform() {
        viewStack.openView(conformConfirmation, qsTr("Confirm conform to AMM") + phrase.isTranslatable,
                           { "deviceName": conformDeviceName }, false);
    }

    title: qsTr("AMM Master") + phrase.isTranslatable
    titleColor: colors.automixMenu

    topBarActions: [
        Action {
            id: resetAction
            objectName: "resetWeightsAction"
            text: qsTr("Reset weights...") + phrase.isTranslatable
            iconSource: "img/common/flatten"
            onTriggered: expanded = !expanded
            subActions: [
                Action {
                    objectName: "resetAllWeightsAction"
                    text: qsTr("Reset all\nweights") + phrase.isTranslatable
                    iconSource: "img/common/flatten"
                    onTriggered: view.askToResetWeights("all")
                },
                Action {
                    objectName: "resetAWeightsAction"
                    text: qsTr("Reset AMM\nA weights") + phrase.isTranslatable
                    iconSource: "img/common/flatten"
                    onTriggered: view.askToResetWeights("a")
                },
                Action {
                    objectName: "resetBWeightsAction"
                    text: qsTr("Reset AMM\nB weights") + phrase.isTranslatable
                    iconSource: "img/common/flatten"
                    onTriggered: view.askToResetWeights("b")
                }
            ]
        }
    ]

    Component {
        id: resetConfirmation

        ConfirmDialog {
            property string which: "all"

            title: qsTr("Confirm Reset") + phrase.isTranslatable
            text: view.resets[which].question + phrase.isTranslatable
            onOkClicked: view.resetWeights(which)
        }
    }

    Component {
        id: conformConfirmation

        ConfirmDialog {
            property string deviceName

            title: qsTr("Confirm conform to AMM") + phrase.isTranslatable
            text: qsTr("Do you really want to conform %1? Any routes associated with the current configuration will be lost.")
                  .arg(deviceName) + phrase.isTranslatable
            onOkClicked: automixer.conformAutomixerCard()
        }
    }

    Column {
        anchors.left: parent.left
        anchors.leftMargin: metrics.stripWidth
        anchors.right: rotaries.left
        anchors.rightMargin: metrics.marginExtraLarge
        anchors.top: parent.top
        anchors.topMargin: metrics.marginTop
        spacing: metrics.marginExtraLarge

        Row {
            spacing: metrics.marginMedium

            Image {
                objectName: "cardWarningIcon"
                visible: !view.cardPresent
                width: metrics.controlSizeSmall
                height: width
                fillMode: Image.PreserveAspectFit
                source: "img/common/warning"
            }

            CommonText {
                objectName: "cardState"
                text: view.cardText()
                color: view.cardPresent ? colors.lightText : colors.red
                font.pixelSize: metrics.fontSizeLarge
            }
        }

        DeviceConfigurationChangedWarning {
            objectName: "ammConformPanel"
            visible: view.slotToConform > 0
            width: parent.width
            header: qsTr("AMM device detected") + phrase.isTranslatable
            title: qsTr("Connected device in EXO slot %1 has changed to AMM and requires conform to be activated")
                   .arg(view.slotToConform) + phrase.isTranslatable
            deviceName: view.conformDeviceName
            allowConform: true
            onConformClicked: view.askToConform()
        }

        Repeater {
            model: [
                { "letter": "A", "floorText": qsTr("AMM A Floor") },
                { "letter": "B", "floorText": qsTr("AMM B Floor") }
            ]

            Row {
                id: mixerRow

                readonly property bool mixerA: modelData.letter === "A"
                readonly property bool mixerOn: mixerA ? automixer.mixerAEnabled : automixer.mixerBEnabled
                readonly property real floor: mixerA ? automixer.mixerAFloor : automixer.mixerBFloor

                function writeFloor(value) {
                    if (mixerA)
                        automixer.mixerAFloor = value;
                    else
                        automixer.mixerBFloor = value;
                }

                spacing: metrics.marginExtraLarge
                // The floor's value stands above its slider.
                topPadding: metrics.controlSizeMedium

                PressButton {
                    id: mixerButton
                    objectName: "mixer" + modelData.letter + "Switch"
                    width: metrics.controlSizeExtraLarge
                    height: width
                    radius: width / 2
                    color: !mixerRow.mixerOn ? colors.channelDarkBg
                                             : view.cardPresent ? colors.automixMenu : colors.lightGrey
                    onClicked: {
                        if (mixerRow.mixerA)
                            automixer.mixerAEnabled = !automixer.mixerAEnabled;
                        else
                            automixer.mixerBEnabled = !automixer.mixerBEnabled;
                    }

                    CommonText {
                        objectName: "mixer" + modelData.letter + "SwitchLetter"
                        anchors.centerIn: parent
                        text: modelData.letter
                        font.pixelSize: metrics.fontSizeExtraLarge
                        color: !mixerRow.mixerOn ? colors.channelDarkBg
                                                 : view.cardPresent ? colors.darkGrey : colors.lightGrey
                    }
                }

                Slider {
                    id: floorSlider
                    objectName: "mixer" + modelData.letter + "FloorSlider"
                    width: metrics.stripWidth * 5
                    height: metrics.controlSizeExtraLarge
                    title: modelData.floorText + phrase.isTranslatable
                    sliderMinValue: -130
                    sliderMaxValue: -30
                    unit: Unit.Decibel
                    dbValueInfLimit: -135
                    valuePrecision: 0
                    minValueText: "-130"
                    maxValueText: "-30"
                    grooveFillColor: mixerRow.mixerOn ? colors.automixMenu : colors.lightGrey
                    highlight: mixerRow.mixerA ? rotaries.rotary3Touched : rotaries.rotary4Touched

                    onValueChanged: {
                        if (pressed && value !== mixerRow.floor)
                            mixerRow.writeFloor(value);
                    }

                    Binding {
                        target: floorSlider
                        property: "value"
                        value: mixerRow.floor
                        when: !floorSlider.pressed
                        restoreMode: Binding.RestoreNone
                    }
                }
            }
        }
    }

    RotaryControlColumn {
        id: rotaries
        objectName: "ammMasterRotaries"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        rotaryIndicator3: Component {
            FloorRotary {
                objectName: "mixerAFloorRotary"
                primaryValue: automixer.mixerAFloor
                primaryHintText: qsTr("AMM A Floor") + phrase.isTranslatable
                onPrimaryControlChanged: automixer.mixerAFloor = automixer.mixerAFloor + valueChange
                onRotaryPressed: automixer.mixerAFloor = view.floorMinimum
            }
        }

        rotaryIndicator4: Component {
            FloorRotary {
                objectName: "mixerBFloorRotary"
                primaryValue: automixer.mixerBFloor
                primaryHintText: qsTr("AMM B Floor") + phrase.isTranslatable
                onPrimaryControlChanged: automixer.mixerBFloor = automixer.mixerBFloor + valueChange
                onRotaryPressed: automixer.mixerBFloor = view.floorMinimum
            }
        }
    }

    // The lowest floor, where a press of a floor rotary puts it.
    readonly property real floorMinimum: -130

    Indicator {
        id: resetIndicator
        objectName: "weightsResetIndicator"
        text: qsTr("Weights reset") + phrase.isTranslatable
    }

    component FloorRotary: RotaryIndicator {
        active: view.isActive
        color: colors.automixMenu
        secondaryEnabled: true
        primaryUnit: Unit.Decibel
        primaryDbInfLimit: -135
        primaryValuePrecision: 0
        secondaryHintText: qsTr("Click to reset") + phrase.isTranslatable
    }
}
