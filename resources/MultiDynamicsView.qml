import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Kestrune.Ranges 1.0
import Quorvel.Components 2.0
import "DynamicsSignals.js" as DynamicsSignals

// The page of a channel's first dynamics block: a three-band compressor whose crossover lies
// over the analyser, or a single-band compressor with its attack and release. The band buttons
// pick the band that the centre and the rotaries work on, or all bands at once.
ChannelSubView {
    id: page

    readonly property QtObject dynamics: channel ? channel.multiDynamics : null
    readonly property bool multiBand: dynamics !== null && dynamics.mode === MultiDynamics.MultiBandCompressor
    readonly property bool deEsser: dynamics !== null && dynamics.mode === MultiDynamics.DeEsser
    readonly property bool blockEnabled: dynamics !== null && dynamics.enabled
    readonly property bool soloChannel: channel !== null && channel.type === Kestrune.StripTypeSolo
    readonly property var processors: dynamics ? dynamics.multiBandProcessors : []
    readonly property QtObject passBand: dynamics ? dynamics.passBand : null
    readonly property QtObject inputMeter: dynamics && dynamics.inputMeter ? dynamics.inputMeter.left : null
    readonly property var bandColors: [colors.multiband1, colors.multiband2, colors.multiband3]

    // The band the centre and the rotaries work on, or all three.
    property int selectedBand: 0
    property bool allBandsSelected: false
    property bool modeSelectionVisible: false
    // How far all bands' thresholds moved together since all bands were selected, in dB.
    property real allBandsThresholdOffset: 0

    readonly property bool showAllBands: multiBand && allBandsSelected
    readonly property QtObject currentProcessor: {
        if (!dynamics)
            return null;
        if (multiBand)
            return processors[selectedBand];
        return deEsser ? dynamics.deEsserProcessor : dynamics.singleBandProcessor;
    }
    readonly property color bandColor: !blockEnabled ? colors.mediumGrey
                                                     : (multiBand ? bandColors[selectedBand] : colors.multiband2)

    // The analysers listen to what enters the block: the pre-insert return while the insert
    // is on, else what is sent to it. A solo channel has none.
    readonly property QtObject analyserLeft: analyserSource(true)
    readonly property QtObject analyserRight: analyserSource(false)

    function analyserSource(left) {
        return DynamicsSignals.preInsertSender(channel, soloChannel, left);
    }

    function listenAnalysers() {
        uiModel.spectrumAnalyzerLeft.source = analyserLeft;
        uiModel.spectrumAnalyzerRight.source = analyserRight;
    }

    function switchListensOff(block) {
        if (!block)
            return;
        const bands = block.multiBandProcessors;
        for (let i = 0; i < bands.length; ++i)
            bands[i].listen = false;
    }

    // The processors a rotary moves: every band in all-bands mode, else the current one.
    function rotaryTargets() {
        if (showAllBands)
            return processors;
        return currentProcessor ? [currentProcessor] : [];
    }

    function stepThreshold(step) {
        const targets = rotaryTargets();
        for (let i = 0; i < targets.length; ++i)
            targets[i].threshold = targets[i].threshold + step * 0.2;
        if (showAllBands)
            allBandsThresholdOffset += step * 0.2;
    }

    function stepRatio(step) {
        const targets = rotaryTargets();
        for (let i = 0; i < targets.length; ++i)
            targets[i].ratio = targets[i].ratio * (1 + step / 30);
    }

    // All bands move together or not at all: none passes the make-up gain's limits.
    function stepGain(step) {
        const targets = rotaryTargets();
        const delta = step * 0.2;
        if (showAllBands) {
            for (let i = 0; i < targets.length; ++i) {
                if ((delta > 0 && targets[i].gain >= CompressorRange.MaxMakeUpGain)
                        || (delta < 0 && targets[i].gain <= CompressorRange.MinMakeUpGain))
                    return;
            }
        }
        for (let j = 0; j < targets.length; ++j)
            targets[j].gain = targets[j].gain + delta;
    }

    function stepAttack(step) {
        const targets = rotaryTargets();
        for (let i = 0; i < targets.length; ++i)
            targets[i].attack = targets[i].attack * (1 + step / 70);
    }

    function stepRelease(step) {
        const targets = rotaryTargets();
        for (let i = 0; i < targets.length; ++i)
            targets[i].release = targets[i].release * (1 + step / 70);
    }

    function stepCrossover(lowCrossover, step) {
        if (!passBand)
            return;
        if (lowCrossover)
            passBand.highPassFrequency = passBand.highPassFrequency * (1 + step / 40);
        else
            passBand.lowPassFrequency = passBand.lowPassFrequency * (1 + step / 40);
    }

    // The channels picked for a copy, in the order picked.
    property var copyTargets: []
    property QtObject copyPicker: null

    function openCopyPicker() {
        copyTargets = [];
        copyPicker = openChannelPicker([], [channel], [Kestrune.StripTypeControlGroup, Kestrune.StripTypeSolo],
                                       null, false, -1, "");
    }

    // Copies this block into each picked channel and tells which could not take a multiband
    // compressor.
    function copyToTargets() {
        for (let i = 0; i < copyTargets.length; ++i)
            copyMonitor.copy(channel, copyTargets[i], copyScope);
        if (copyMonitor.hasFailedMultibandCompressors()) {
            NotificationCenter.addGeneralNotification(
                        qsTr("Failed to copy Multiband Dynamics") + phrase.isTranslatable,
                        qsTr("Multiband Compressor limit reached, unable to copy to:") + phrase.isTranslatable
                        + "\n" + copyMonitor.failedMultibandCompressors().join(", "), "");
        }
        copyMonitor.clearAllFaults();
    }

    function openPresets() {
        openPresetsView({
            channel: channel,
            allowedScopes: [ChannelCopyScope.Dynamics1],
            creationScope: Preset.Dyn1Scope,
            excludedChannelTypes: excludedChannelTypes
        });
    }

    title: (multiBand ? qsTr("MultiBand Comp") : qsTr("Compressor")) + phrase.isTranslatable
    titleColor: multiBand ? bandColors[selectedBand] : colors.multiband2
    excludedChannelTypes: [Kestrune.StripTypeControlGroup, Kestrune.StripTypeSolo]

    topBarActions: [
        Action {
            objectName: "onOffAction"
            text: (page.blockEnabled ? qsTr("On") : qsTr("Off")) + phrase.isTranslatable
            iconSource: page.blockEnabled ? "img/common/on" : "img/common/off"
            onTriggered: page.dynamics.enabled = !page.dynamics.enabled
        },
        Action {
            objectName: "modeAction"
            text: qsTr("Mode") + phrase.isTranslatable
            iconSource: page.multiBand ? "img/dynamics/multiband" : "img/dynamics/singleband"
            checkable: true
            checked: page.modeSelectionVisible
            onTriggered: page.modeSelectionVisible = !page.modeSelectionVisible
        },
        Action {
            objectName: "copyAction"
            text: qsTr("Copy") + phrase.isTranslatable
            onTriggered: page.openCopyPicker()
        },
        Action {
            objectName: "presetsAction"
            text: qsTr("Presets") + phrase.isTranslatable
            onTriggered: page.openPresets()
        },
        Action {
            objectName: "clearAction"
            text: qsTr("Clear") + phrase.isTranslatable
            onTriggered: page.dynamics.clear()
        }
    ]

    onIsActiveChanged: {
        if (isActive) {
            listenAnalysers();
            return;
        }
        uiModel.spectrumAnalyzerLeft.source = null;
        uiModel.spectrumAnalyzerRight.source = null;
        switchListensOff(dynamics);
        modeSelectionVisible = false;
    }
    onAnalyserLeftChanged: {
        if (isActive)
            uiModel.spectrumAnalyzerLeft.source = analyserLeft;
    }
    onAnalyserRightChanged: {
        if (isActive)
            uiModel.spectrumAnalyzerRight.source = analyserRight;
    }
    onMultiBandChanged: {
        if (!multiBand)
            allBandsSelected = false;
    }
    // The rotaries change meaning with all bands: each starts again on its first value.
    onShowAllBandsChanged: {
        allBandsThresholdOffset = 0;
        rotaries.resetControlsToPrimary();
    }

    // Another channel's block: the previous one's band listens go off.
    property QtObject shownDynamics: null
    onDynamicsChanged: {
        if (shownDynamics && shownDynamics !== dynamics)
            switchListensOff(shownDynamics);
        shownDynamics = dynamics;
    }
    Component.onCompleted: shownDynamics = dynamics

    Connections {
        target: snapshotManager
        function onSnapshotLoaded() {
            if (page.isActive)
                page.listenAnalysers();
        }
    }

    ChannelCopyMonitor {
        id: copyMonitor
    }

    Connections {
        target: page.copyPicker
        ignoreUnknownSignals: true

        function onItemPicked(item) {
            const targets = page.copyTargets.filter(function(picked) { return picked !== item; });
            targets.push(item);
            page.copyTargets = targets;
        }
        function onItemRemoved(item) {
            page.copyTargets = page.copyTargets.filter(function(picked) { return picked !== item; });
        }
        function onSelectionDone() {
            page.copyToTargets();
            page.copyTargets = [];
            page.copyPicker = null;
        }
        function onCloseView() {
            page.copyTargets = [];
            page.copyPicker = null;
        }
    }

    ChannelCopyScopeModel {
        id: copyScope
        allowedScopes: [ChannelCopyScope.Dynamics1]
    }

    ChannelNavigationColumn {
        id: navigation
        objectName: "multiDynamicsNavigation"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        previousButtonText: qsTr("Equaliser") + phrase.isTranslatable
        nextButtonText: qsTr("Dynamics 2") + phrase.isTranslatable
        onPreviousButtonClicked: openEqOrPassbandView()
        onNextButtonClicked: openKeyedDynamicsView()

        MultiBandBandSelector {
            objectName: "bandSelector"
            anchors.centerIn: parent
            visible: page.multiBand
            buttonSize: Math.min(metrics.controlSizeLarge, (parent.height - 40) / 4)
            selectedBand: page.selectedBand
            allBands: page.allBandsSelected
            onBandSelected: {
                page.selectedBand = band;
                page.allBandsSelected = false;
            }
            onAllBandsSelected: page.allBandsSelected = true
        }
    }

    Item {
        id: centre
        anchors.left: navigation.right
        anchors.right: rotaries.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: metrics.marginLarge

        Item {
            id: bandArea
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: parent.height * 0.65

            CompressorBandView {
                objectName: "multiDynamicsBandView"
                anchors.fill: parent
                visible: !page.showAllBands
                processor: page.currentProcessor
                processors: page.processors
                listenButtons: page.multiBand ? CompressorBandView.BandListen
                                              : (page.deEsser ? CompressorBandView.SingleListen
                                                              : CompressorBandView.NoListen)
                inputMeter: page.inputMeter
                color: page.bandColor
            }

            MultiBandAllBands {
                objectName: "multiDynamicsAllBands"
                anchors.fill: parent
                visible: page.showAllBands
                processors: page.processors
                inputMeter: page.inputMeter
            }
        }

        Item {
            id: lowerArea
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: bandArea.bottom
            anchors.topMargin: metrics.marginLarge
            anchors.bottom: parent.bottom

            // The analyser turned so that its frequencies run along the crossover slider.
            Spectrogram {
                objectName: "multiDynamicsSpectrogram"
                visible: page.multiBand
                anchors.centerIn: parent
                width: parent.height
                height: parent.width
                rotation: 90
                leftSpectrogram: page.isActive ? uiModel.spectrumAnalyzerLeft : null
                rightSpectrogram: page.isActive ? uiModel.spectrumAnalyzerRight : null
                lowColor: colors.multiband1
                midColor: colors.multiband2
                highColor: colors.multiband3
                minEnabledFrequency: crossover.lowValue
                maxEnabledFrequency: crossover.highValue
            }

            PassBandControlSlider {
                id: crossover
                objectName: "crossoverSlider"
                visible: page.multiBand
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                lowGrooveColor: colors.multiband1
                midGrooveColor: colors.multiband2
                highGrooveColor: colors.multiband3
                readonly property bool held: lowControlPressed || highControlPressed || centerDragPressed

                onLowValueChanged: {
                    if (held && page.passBand)
                        page.passBand.highPassFrequency = lowValue;
                }
                onHighValueChanged: {
                    if (held && page.passBand)
                        page.passBand.lowPassFrequency = highValue;
                }
                onLowControlClicked: page.selectedBand = 0
                onCentreControlClicked: page.selectedBand = 1
                onHighControlClicked: page.selectedBand = 2

                Binding on lowValue {
                    value: page.passBand ? page.passBand.highPassFrequency : 20
                    when: !crossover.held
                    restoreMode: Binding.RestoreNone
                }
                Binding on highValue {
                    value: page.passBand ? page.passBand.lowPassFrequency : 20000
                    when: !crossover.held
                    restoreMode: Binding.RestoreNone
                }
            }

            Column {
                objectName: "singleBandTiming"
                visible: !page.multiBand
                anchors.fill: parent

                TimeSlider {
                    objectName: "attackTimeSlider"
                    minValue: GateRange.MinAttackTime
                    maxValue: GateRange.MaxAttackTime
                    minValueText: "0.5ms"
                    maxValueText: "100ms"
                    title: qsTr("Attack") + phrase.isTranslatable
                    marks: [0.002, 0.01]
                    coreValue: page.currentProcessor ? page.currentProcessor.attack : minValue
                    onMoved: page.currentProcessor.attack = time
                }
                TimeSlider {
                    objectName: "releaseTimeSlider"
                    minValue: GateRange.MinReleaseTime
                    maxValue: GateRange.MaxReleaseTime
                    minValueText: "5ms"
                    maxValueText: "5s"
                    title: qsTr("Release") + phrase.isTranslatable
                    marks: [0.1]
                    coreValue: page.currentProcessor ? page.currentProcessor.release : minValue
                    onMoved: page.currentProcessor.release = time
                }
            }
        }

        MultiDynamicsModeSelectionView {
            objectName: "multiDynamicsModeSelection"
            anchors.centerIn: parent
            visible: page.modeSelectionVisible
            multiDynamics: page.dynamics
            onClose: page.modeSelectionVisible = false
        }
    }

    RotaryControlColumn {
        id: rotaries
        objectName: "multiDynamicsRotaries"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        rotaryIndicator1: Component {
            RotaryIndicator {
                active: page.isActive && page.currentProcessor !== null
                color: page.bandColor
                primaryHintText: qsTr("Threshold") + phrase.isTranslatable
                primaryUnit: Unit.Decibel
                primaryPrefixText: page.showAllBands ? "+/- " : ""
                primaryValue: page.showAllBands ? Math.abs(page.allBandsThresholdOffset)
                                                : (page.currentProcessor ? page.currentProcessor.threshold : 0)
                onPrimaryControlChanged: page.stepThreshold(valueChange)
            }
        }
        rotaryIndicator2: Component {
            RotaryIndicator {
                active: page.isActive && page.currentProcessor !== null
                color: page.bandColor
                primaryHintText: qsTr("Ratio") + phrase.isTranslatable
                primaryValuePrecision: 1
                primarySuffixText: ":1"
                primaryValue: page.currentProcessor ? page.currentProcessor.ratio : 1
                onPrimaryControlChanged: page.stepRatio(valueChange)
            }
        }
        rotaryIndicator3: Component {
            RotaryIndicator {
                active: page.isActive && page.currentProcessor !== null
                color: page.bandColor
                primaryHintText: qsTr("Gain") + phrase.isTranslatable
                primaryUnit: Unit.Decibel
                primaryValue: page.currentProcessor ? page.currentProcessor.gain : 0
                onPrimaryControlChanged: page.stepGain(valueChange)
            }
        }
        rotaryIndicator4: Component {
            RotaryIndicator {
                active: page.isActive && page.currentProcessor !== null
                color: page.bandColor
                secondaryEnabled: true
                pressTogglesPrimaryAndSecondary: true
                primaryHintText: (page.showAllBands ? qsTr("HPF") : qsTr("Attack")) + phrase.isTranslatable
                primaryUnit: page.showAllBands ? Unit.Frequency : Unit.Time
                primaryValue: page.showAllBands ? (page.passBand ? page.passBand.highPassFrequency : 0)
                                                : (page.currentProcessor ? page.currentProcessor.attack : 0)
                secondaryHintText: (page.showAllBands ? qsTr("LPF") : qsTr("Release")) + phrase.isTranslatable
                secondaryUnit: page.showAllBands ? Unit.Frequency : Unit.Time
                secondaryValue: page.showAllBands ? (page.passBand ? page.passBand.lowPassFrequency : 0)
                                                  : (page.currentProcessor ? page.currentProcessor.release : 0)
                onPrimaryControlChanged: {
                    if (page.showAllBands)
                        page.stepCrossover(true, valueChange);
                    else
                        page.stepAttack(valueChange);
                }
                onSecondaryControlChanged: {
                    if (page.showAllBands)
                        page.stepCrossover(false, valueChange);
                    else
                        page.stepRelease(valueChange);
                }
            }
        }
    }

    // A time of the single-band compressor on a logarithmic slider with marks; it follows
    // the core while not held and writes only while held.
    component TimeSlider: LogarithmicSlider {
        id: timeSlider

        property real coreValue
        property var marks: []

        signal moved(real time)

        width: parent.width
        height: parent.height / 2
        unit: Unit.Time

        onValueChanged: {
            if (pressed && page.currentProcessor)
                moved(value);
        }

        Binding on value {
            value: timeSlider.coreValue
            when: !timeSlider.pressed
            restoreMode: Binding.RestoreNone
        }

        Repeater {
            model: timeSlider.marks

            Text {
                objectName: "timeMark"
                readonly property real axisLength: timeSlider.width - timeSlider.grooveEndMarginLow
                                                   - timeSlider.grooveEndMarginHigh
                x: timeSlider.grooveEndMarginLow + cartesianLogarithmicProjection.xForLogValue(
                       modelData, axisLength, timeSlider.maxValue, timeSlider.minValue) - width / 2
                y: timeSlider.height / 2 + metrics.marginLarge
                text: (modelData * 1000).toFixed(0)
                color: colors.darkText
                font.pixelSize: metrics.fontSizeExtraSmall
            }
        }
    }
}
