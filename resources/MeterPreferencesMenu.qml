import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0
import Kestrune.Components 1.0
import Kestrune.Ranges 1.0

// The meter ballistics, in seconds: sliders and side rotaries over the meter preferences,
// beside the spectrum of the selected channel so that the effect can be seen.
View {
    id: view

    property QtObject meterPreferences: uiModel.session.preferences.meter
    readonly property QtObject selectedChannel: uiModel.currentSelection || null
    readonly property QtObject sendSource: selectedChannel && selectedChannel.preInsert
                                           ? selectedChannel.preInsert.sendSource : null
    readonly property bool isActive: viewStatus === ViewStatus.Active
    readonly property bool developerMode: consoleStatus.inDeveloperMode
    readonly property real sliderWidth: metrics.stripWidth * 5

    // Rotary steps scale with the value so that short and long times move alike.
    readonly property real stepFactor: 0.025
    readonly property real peakHoldStepFactor: 0.05

    function milliseconds(seconds) {
        return Math.round(seconds * 1000) + "ms";
    }

    function stepped(value, steps, factor) {
        return value + steps * factor * value;
    }

    // The analysers listen to the selected channel only while this menu is on top.
    function updateAnalyserSources() {
        var left = null;
        var right = null;
        if (isActive && sendSource) {
            left = sendSource.leftSocket;
            right = selectedChannel.isStereo ? sendSource.rightSocket : sendSource.leftSocket;
        }
        uiModel.spectrumAnalyzerLeft.source = left;
        uiModel.spectrumAnalyzerRight.source = right;
    }

    onIsActiveChanged: updateAnalyserSources()
    onSendSourceChanged: updateAnalyserSources()
    onSelectedChannelChanged: updateAnalyserSources()

    title: qsTr("Meter Preferences") + phrase.isTranslatable
    titleColor: colors.prefsMenu
    topBarActions: [
        Action {
            objectName: "resetAction"
            text: qsTr("Reset") + phrase.isTranslatable
            onTriggered: view.meterPreferences.setDefaults()
        }
    ]

    Item {
        id: spectrumArea
        x: metrics.stripMargin
        y: metrics.marginTop
        width: metrics.stripWidth * 4
        height: parent.height - y - metrics.marginLarge

        Text {
            objectName: "spectrumCaption"
            width: parent.width
            font.pixelSize: metrics.fontSizeMedium
            color: colors.lightText
            wrapMode: Text.Wrap
            text: (view.selectedChannel ? view.selectedChannel.name + " " : "") + qsTr("Spectrum") + "\n"
                  + qsTr("(Affected by ballistics changes)") + phrase.isTranslatable
        }

        Spectrogram {
            objectName: "meterPreferencesSpectrum"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.height - metrics.controlSizeExtraLarge
            leftSpectrogram: uiModel.spectrumAnalyzerLeft
            rightSpectrogram: uiModel.spectrumAnalyzerRight
        }
    }

    Column {
        x: spectrumArea.x + spectrumArea.width + metrics.stripWidth
        y: metrics.marginTop
        spacing: metrics.stripMargin * 2

        MeterTimeSlider {
            objectName: "updateIntervalSlider"
            width: view.sliderWidth
            visible: view.developerMode
            enabled: view.developerMode
            title: qsTr("Update Interval (Not stored between restarts)") + phrase.isTranslatable
            sliderMinValue: MeterTimings.MinIntervalTime
            sliderMaxValue: MeterTimings.MaxIntervalTime
            minValueText: view.milliseconds(sliderMinValue)
            maxValueText: view.milliseconds(sliderMaxValue)
            modelValue: view.meterPreferences.updateInterval
            onMoved: view.meterPreferences.updateInterval = value
        }

        MeterTimeSlider {
            objectName: "attackSlider"
            width: view.sliderWidth
            title: qsTr("Meter Attack (per 20dB)") + phrase.isTranslatable
            sliderMinValue: MeterTimings.MinAttackTime
            sliderMaxValue: MeterTimings.MaxAttackTime
            minValueText: view.milliseconds(sliderMinValue)
            maxValueText: view.milliseconds(sliderMaxValue)
            modelValue: view.meterPreferences.attack
            onMoved: view.meterPreferences.attack = value
        }

        MeterTimeSlider {
            objectName: "releaseSlider"
            width: view.sliderWidth
            title: qsTr("Meter Release (per 20dB)") + phrase.isTranslatable
            sliderMinValue: MeterTimings.MinReleaseTime
            sliderMaxValue: MeterTimings.MaxReleaseTime
            minValueText: view.milliseconds(sliderMinValue)
            maxValueText: sliderMaxValue + "s"
            modelValue: view.meterPreferences.release
            onMoved: view.meterPreferences.release = value
        }

        MeterTimeSlider {
            objectName: "peakHoldSlider"
            width: view.sliderWidth
            title: qsTr("Peak Hold time") + phrase.isTranslatable
            sliderMinValue: MeterTimings.MinPeakHoldTime
            sliderMaxValue: MeterTimings.MaxPeakHoldTime
            minValueText: view.milliseconds(sliderMinValue)
            maxValueText: sliderMaxValue + "s"
            // Whole seconds, as its rotary reads.
            valuePrecision: 0
            modelValue: view.meterPreferences.peakHold
            onMoved: view.meterPreferences.peakHold = value
        }
    }

    RotaryControlColumn {
        objectName: "meterRotaries"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        rotaryIndicator1: view.developerMode ? intervalIndicator : null
        rotaryIndicator2: attackIndicator
        rotaryIndicator3: releaseIndicator
        rotaryIndicator4: peakHoldIndicator
    }

    Component {
        id: intervalIndicator
        RotaryIndicator {
            objectName: "intervalRotary"
            active: view.isActive
            color: colors.prefsMenu
            primaryHintText: qsTr("Interval") + phrase.isTranslatable
            primaryValue: view.meterPreferences.updateInterval
            primaryUnit: Unit.Time
            onPrimaryControlChanged: view.meterPreferences.updateInterval =
                                     view.stepped(view.meterPreferences.updateInterval, valueChange, view.stepFactor)
        }
    }

    Component {
        id: attackIndicator
        RotaryIndicator {
            objectName: "attackRotary"
            active: view.isActive
            color: colors.prefsMenu
            primaryHintText: qsTr("Attack") + phrase.isTranslatable
            primaryValue: view.meterPreferences.attack
            primaryUnit: Unit.Time
            onPrimaryControlChanged: view.meterPreferences.attack =
                                     view.stepped(view.meterPreferences.attack, valueChange, view.stepFactor)
        }
    }

    Component {
        id: releaseIndicator
        RotaryIndicator {
            objectName: "releaseRotary"
            active: view.isActive
            color: colors.prefsMenu
            primaryHintText: qsTr("Release") + phrase.isTranslatable
            primaryValue: view.meterPreferences.release
            primaryUnit: Unit.Time
            onPrimaryControlChanged: view.meterPreferences.release =
                                     view.stepped(view.meterPreferences.release, valueChange, view.stepFactor)
        }
    }

    Component {
        id: peakHoldIndicator
        RotaryIndicator {
            objectName: "peakHoldRotary"
            active: view.isActive
            color: colors.prefsMenu
            primaryHintText: qsTr("Peak Hold") + phrase.isTranslatable
            primaryValue: view.meterPreferences.peakHold
            primaryValuePrecision: 0
            primaryUnit: Unit.Time
            onPrimaryControlChanged: view.meterPreferences.peakHold =
                                     view.stepped(view.meterPreferences.peakHold, valueChange, view.peakHoldStepFactor)
        }
    }
}
