import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Quorvel.Components 2.0

// The automixer settings of one input channel: its membership of mixer A or B, what keeps it
// from taking part, its send, receive and share meters and its weight, on a slider and on the
// fourth side rotary. Everything is a live view of the channel's and the session's automixer.
ChannelSubView {
    id: view

    readonly property QtObject amm: channel ? channel.channelAutomixer : null
    readonly property bool cardPresent: automixer.automixerDevice !== AutomixerType.None
    readonly property bool ammActive: amm ? amm.active : false
    readonly property int mode: amm ? amm.automixerMode : ChannelAutoMixer.MixerOff
    readonly property bool inMixerA: mode === ChannelAutoMixer.MixerA
    readonly property bool inMixerB: mode === ChannelAutoMixer.MixerB
    readonly property bool inMixer: inMixerA || inMixerB
    readonly property real weight: amm ? amm.automixerWeight : 0
    readonly property color weightColour: ammActive && inMixer ? colors.automixMenu : colors.lightGrey
    readonly property QtObject outputMeter: channel && channel.output ? channel.output.meter : null
    // What keeps the channel from taking part, in the order shown.
    readonly property var warnings: {
        const found = [];
        if (!cardPresent)
            found.push(qsTr("EXO-AMM card not present") + phrase.isTranslatable);
        if (channel && channel.isStereo)
            found.push(qsTr("Channel is not mono") + phrase.isTranslatable);
        if (inMixerA && !automixer.mixerAEnabled)
            found.push(qsTr("Master A not enabled") + phrase.isTranslatable);
        if (inMixerB && !automixer.mixerBEnabled)
            found.push(qsTr("Master B not enabled") + phrase.isTranslatable);
        if (!inMixer)
            found.push(qsTr("No AMM membership") + phrase.isTranslatable);
        return found;
    }

    // A click on a mixer's button puts the channel into it, or out of it when already in.
    function toggleMixer(mixer) {
        if (amm)
            amm.automixerMode = mode === mixer ? ChannelAutoMixer.MixerOff : mixer;
    }

    function askToResetWeights() {
        viewStack.openView(resetConfirmation, qsTr("Confirm Reset") + phrase.isTranslatable,
                           { "mixerB": inMixerB }, false);
    }

    title: qsTr("AMM Settings") + phrase.isTranslatable
    titleColor: colors.automixGroupA
    excludedChannelTypes: [Kestrune.StripTypeAux, Kestrune.StripTypeControlGroup, Kestrune.StripTypeGroup,
                           Kestrune.StripTypeMaster, Kestrune.StripTypeMatrix, Kestrune.StripTypeSolo]

    topBarActions: [
        Action {
            objectName: "ammMasterAction"
            text: qsTr("AMM Master") + phrase.isTranslatable
            iconSource: "img/mainmenu/automixer"
            onTriggered: openAutoMixerView()
        }
    ]

    Component {
        id: resetConfirmation

        ConfirmDialog {
            property bool mixerB: false

            title: qsTr("Confirm Reset") + phrase.isTranslatable
            text: (mixerB ? qsTr("Reset weights for all channels in AMM B?")
                          : qsTr("Reset weights for all channels in AMM A?")) + phrase.isTranslatable
            onOkClicked: {
                if (mixerB)
                    automixer.resetMixerBWeights();
                else
                    automixer.resetMixerAWeights();
                resetIndicator.subText = (mixerB ? qsTr("AMM B weights reset") : qsTr("AMM A weights reset"))
                                         + phrase.isTranslatable;
                resetIndicator.show();
            }
        }
    }

    ChannelNavigationColumn {
        id: navigation
        objectName: "ammNavigation"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        previousButtonText: qsTr("Setup") + phrase.isTranslatable
        showNext: false
        onPreviousButtonClicked: openChannelSetupView()

        ColorButton {
            objectName: "resetWeightsButton"
            visible: view.inMixer
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: width
            text: (view.inMixerB ? qsTr("Reset AMM\nB weights") : qsTr("Reset AMM\nA weights")) + phrase.isTranslatable
            iconSource: "img/common/flatten"
            onClicked: view.askToResetWeights()
        }
    }

    Column {
        id: content
        anchors.left: navigation.right
        anchors.leftMargin: metrics.marginExtraLarge
        anchors.right: rotaries.left
        anchors.rightMargin: metrics.marginExtraLarge
        anchors.top: parent.top
        anchors.topMargin: metrics.marginLarge
        spacing: metrics.marginLarge

        Row {
            objectName: "ammWarnings"
            spacing: metrics.marginMedium
            visible: view.warnings.length > 0

            Image {
                objectName: "ammWarningIcon"
                width: metrics.controlSizeSmall
                height: width
                fillMode: Image.PreserveAspectFit
                source: "img/common/warning"
            }

            Column {
                Repeater {
                    model: view.warnings

                    CommonText {
                        objectName: "ammWarning" + index
                        text: modelData
                        color: colors.red
                        font.pixelSize: metrics.fontSizeMedium
                    }
                }
            }
        }

        Row {
            spacing: metrics.marginExtraLarge

            Column {
                spacing: metrics.marginMedium

                CommonText {
                    objectName: "ammMembershipTitle"
                    text: qsTr("AMM Membership") + phrase.isTranslatable
                    font.pixelSize: metrics.fontSizeMedium
                }

                Repeater {
                    model: [
                        { "letter": "A", "mixer": ChannelAutoMixer.MixerA, "colour": colors.automixGroupA },
                        { "letter": "B", "mixer": ChannelAutoMixer.MixerB, "colour": colors.automixGroupB }
                    ]

                    Row {
                        id: mixerRow

                        readonly property bool member: view.mode === modelData.mixer
                        readonly property bool mixerOn: modelData.mixer === ChannelAutoMixer.MixerA
                                                        ? automixer.mixerAEnabled : automixer.mixerBEnabled
                        readonly property bool lit: member && mixerOn && view.ammActive

                        spacing: metrics.marginMedium

                        PressButton {
                            id: mixerButton
                            objectName: "mixer" + modelData.letter + "Button"
                            width: metrics.controlSizeExtraLarge
                            height: width
                            radius: width / 2
                            color: mixerRow.lit ? modelData.colour : mixerRow.member ? colors.lightGrey : colors.mediumGrey
                            onClicked: view.toggleMixer(modelData.mixer)

                            CommonText {
                                objectName: "mixer" + modelData.letter + "Letter"
                                anchors.centerIn: parent
                                text: modelData.letter
                                font.pixelSize: metrics.fontSizeExtraLarge
                                color: mixerRow.member && view.ammActive ? colors.darkGrey : mixerButton.color
                            }
                        }

                        CommonText {
                            objectName: "mixer" + modelData.letter + "Off"
                            visible: !mixerRow.mixerOn
                            anchors.verticalCenter: parent.verticalCenter
                            text: (modelData.mixer === ChannelAutoMixer.MixerA ? qsTr("Master A not\nenabled")
                                                                               : qsTr("Master B not\nenabled"))
                                  + phrase.isTranslatable
                            color: colors.lightGrey
                        }
                    }
                }
            }

            Loader {
                objectName: "ammMeters"
                active: view.ammActive
                height: metrics.stripBlockHeightLarge

                sourceComponent: Row {
                    spacing: metrics.marginLarge

                    MeterColumn {
                        name: qsTr("Send") + phrase.isTranslatable
                        meter: view.outputMeter ? view.outputMeter.left : null
                    }
                    MeterColumn {
                        name: qsTr("Receive") + phrase.isTranslatable
                        meter: view.outputMeter ? view.outputMeter.right : null
                    }
                    MeterColumn {
                        name: qsTr("Share") + phrase.isTranslatable
                        meter: view.amm ? view.amm.shareMeter : null
                        share: true
                    }
                }
            }
        }

        Slider {
            id: weightSlider
            objectName: "weightSlider"
            width: parent.width
            height: metrics.controlSizeExtraLarge
            title: qsTr("Weight") + phrase.isTranslatable
            sliderMinValue: -100
            sliderMaxValue: 20
            unit: Unit.Decibel
            dbValueInfLimit: -110
            valueLabel: Math.round(view.weight)
            minValueText: "-100"
            maxValueText: "20"
            highlight: rotaries.rotary4Touched
            grooveFillColor: view.weightColour
            enabled: view.amm !== null

            // Whole dB only, and only what the user moved.
            onValueChanged: {
                if (pressed && view.amm && Math.round(value) !== view.weight)
                    view.amm.automixerWeight = Math.round(value);
            }

            Binding {
                target: weightSlider
                property: "value"
                value: view.weight
                when: !weightSlider.pressed
                restoreMode: Binding.RestoreNone
            }
        }
    }

    RotaryControlColumn {
        id: rotaries
        objectName: "ammRotaries"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        rotaryIndicator4: Component {
            RotaryIndicator {
                objectName: "weightRotary"
                active: view.isActive && view.amm !== null
                color: view.weightColour
                secondaryEnabled: true
                primaryUnit: Unit.Decibel
                primaryDbInfLimit: -110
                primaryValue: view.weight
                primaryHintText: qsTr("Weight") + phrase.isTranslatable
                secondaryHintText: qsTr("Click to reset") + phrase.isTranslatable
                onPrimaryControlChanged: view.amm.automixerWeight = view.amm.automixerWeight + valueChange
                onRotaryPressed: view.amm.automixerWeight = 0
            }
        }
    }

    Indicator {
        id: resetIndicator
        objectName: "weightsResetIndicator"
        text: qsTr("Weights reset") + phrase.isTranslatable
    }

    // One of the page's meters with its name below; the share meter has its marks beside it.
    component MeterColumn: Column {
        property string name
        property QtObject meter: null
        property bool share: false

        spacing: metrics.marginSmall

        Row {
            spacing: metrics.marginSmall
            height: metrics.stripBlockHeightLarge - metrics.fontSizeSmall * 2

            Meter {
                width: metrics.meterThicknessMedium
                height: parent.height
                meterType: share ? Meter.ShareMeter : Meter.DefaultMeter
                model: meter
            }

            Item {
                visible: share
                width: visible ? metrics.controlSizeSmall : 0
                height: parent.height

                Repeater {
                    model: ["100%", "50%", "0%"]

                    CommonText {
                        objectName: "shareMark" + index
                        y: index / 2 * (parent.height - height)
                        text: modelData
                        font.pixelSize: metrics.fontSizeExtraSmall
                    }
                }
            }
        }

        CommonText {
            text: name
        }
    }
}
