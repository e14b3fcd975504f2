import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Kestrune.Ranges 1.0
import Quorvel.Components 2.0

// The equaliser page of a channel: the curve with its draggable bands and filters, the
// optional dynamic-EQ sliders and real-time analyser, the band selector at the left and the
// four side rotaries at the right.
ChannelSubView {
    id: eqView

    readonly property QtObject model: channel ? channel.eq : null
    readonly property QtObject bands: model ? model.bands : null
    readonly property QtObject passBand: model ? model.passBand : null
    readonly property int bandCount: bands ? bands.count() : 0
    property int selectedBand: 0
    readonly property QtObject band: bands && selectedBand < bandCount ? bands.at(selectedBand) : null
    property bool showDynamicEqControls: false
    property bool analyserOn: false
    readonly property bool passBandMode: bandSelector.passBandMode
    readonly property bool dynamicEqMode: showDynamicEqControls && !passBandMode
    readonly property bool soloChannel: channel !== null && channel.type === Kestrune.StripTypeSolo
    // Rotaries act only while this page is the current page.
    readonly property bool rotariesActive: isActive && model !== null
    readonly property bool analyserListening: isActive && analyserOn && model !== null

    // The rotary laws.
    readonly property real gainPerStep: 0.2
    readonly property real thresholdPerStep: 1
    readonly property real timeAndRatioStepDivisor: 70
    readonly property real pixelsPerFrequencyStep: 2
    readonly property color analyserColour: "#aa32a899"
    readonly property int dynamicEqGraphHeight: 320

    // The channel picker of a pending copy, and the channels picked so far.
    property QtObject copyPicker: null
    property var copyTargets: []

    excludedChannelTypes: [Kestrune.StripTypeControlGroup]
    title: (showDynamicEqControls ? qsTr("Dynamic Equaliser") : qsTr("Equaliser")) + phrase.isTranslatable
    titleColor: passBandMode ? colors.passbandSelector : colors.eqBand(selectedBand)

    onSoloChannelChanged: {
        if (soloChannel)
            showDynamicEqControls = false;
    }

    onAnalyserListeningChanged: {
        if (!analyserListening)
            releaseAnalysers();
    }

    function releaseAnalysers() {
        uiModel.spectrumAnalyzerLeft.source = null;
        uiModel.spectrumAnalyzerRight.source = null;
    }

    function enterPassBandMode() {
        bandSelector.passBandMode = true;
    }

    function selectBand(index) {
        bandSelector.passBandMode = false;
        selectedBand = index;
    }

    function graphX(frequency) {
        return graphModel.xCoordinateForFrequency(frequency, graph.width, EqRange.VisualMaxFrequency,
                                                  EqRange.VisualMinFrequency);
    }

    function graphFrequency(x) {
        return graphModel.frequencyForXCoordinate(x, graph.width, EqRange.VisualMaxFrequency,
                                                  EqRange.VisualMinFrequency);
    }

    function graphY(gain) {
        return graphModel.yCoordinateForGain(gain, graph.height, EqRange.VisualMaxGain, EqRange.VisualMinGain);
    }

    function graphGain(y) {
        return graphModel.gainForYCoordinate(y, graph.height, EqRange.VisualMaxGain, EqRange.VisualMinGain);
    }

    function bound(minimum, value, maximum) {
        return Math.max(minimum, Math.min(value, maximum));
    }

    // A rotary moves a frequency by what lies a few pixels a step away from its bar.
    function steppedFrequency(frequency, steps) {
        return graphFrequency(graphX(frequency) + steps * pixelsPerFrequencyStep);
    }

    // Band frequencies are whole hertz: rounding away from where they were keeps every step
    // a change.
    function steppedBandFrequency(frequency, steps) {
        var moved = steppedFrequency(frequency, steps);
        return steps > 0 ? Math.ceil(moved) : Math.floor(moved);
    }

    function steppedQ(q, steps) {
        return q + steps / 10 * Math.log(q + 1);
    }

    function scaledByStep(value, steps) {
        return value * (1 + steps / timeAndRatioStepDivisor);
    }

    // Band 0 switches between bell and low shelf, band 3 between bell and high shelf; any
    // other shape goes back to bell.
    function nextShape(index, shape) {
        if (shape !== EqualiserBand.BellCurve)
            return EqualiserBand.BellCurve;
        if (index === 0)
            return EqualiserBand.LowShelf;
        if (index === 3)
            return EqualiserBand.HighShelf;
        return EqualiserBand.BellCurve;
    }

    function shapeRotates(index) {
        return index === 0 || index === 3;
    }

    function toggleDynamicsMode(target) {
        target.dynamicsMode = target.dynamicsMode === EqualiserBand.Over ? EqualiserBand.Under : EqualiserBand.Over;
    }

    function flattenOnDoubleTap() {
        return uiModel.session.preferences.doubleTapFlattensEqBand;
    }

    function openCopyPicker() {
        copyTargets = [];
        copyPicker = openChannelPicker([], [channel], [Kestrune.StripTypeControlGroup, Kestrune.StripTypeSolo],
                                       null, false, -1, "");
    }

    function endCopy() {
        copyTargets = [];
        copyPicker = null;
    }

    function copyToTargets() {
        for (var i = 0; i < copyTargets.length; ++i)
            copyMonitor.copy(channel, copyTargets[i], copyScopes);
        if (copyMonitor.hasFailedDynamicEqualisers()) {
            NotificationCenter.addGeneralNotification(
                        qsTr("Failed to copy Dynamic Equaliser") + phrase.isTranslatable,
                        qsTr("Dynamic Equaliser limit reached, unable to copy to:") + phrase.isTranslatable + "\n"
                        + copyMonitor.failedDynamicEqualisers().join(", "), "");
        }
        copyMonitor.clearAllFaults();
    }

    function openPresets() {
        openPresetsView({
            channel: channel,
            allowedScopes: [ChannelCopyScope.Filters, ChannelCopyScope.Equaliser],
            creationScope: Preset.EqualiserScope,
            excludedChannelTypes: [Kestrune.StripTypeControlGroup, Kestrune.StripTypeSolo]
        });
    }

    topBarActions: [
        Action {
            objectName: "eqOnAction"
            text: (eqView.model && eqView.model.enabled ? qsTr("On") : qsTr("Off")) + phrase.isTranslatable
            iconSource: eqView.model && eqView.model.enabled ? "qrc:/img/common/on" : "qrc:/img/common/off"
            onTriggered: {
                if (eqView.model)
                    eqView.model.enabled = !eqView.model.enabled;
            }
        },
        Action {
            objectName: "eqMenuAction"
            text: qsTr("Eq...") + phrase.isTranslatable
            iconSource: "qrc:/img/common/presets"
            onTriggered: expanded = !expanded
            subActions: [
                Action {
                    objectName: "eqCopyAction"
                    text: qsTr("Copy") + phrase.isTranslatable
                    enabled: !eqView.soloChannel
                    onTriggered: eqView.openCopyPicker()
                },
                Action {
                    objectName: "eqPresetsAction"
                    text: qsTr("Presets") + phrase.isTranslatable
                    enabled: !eqView.soloChannel
                    onTriggered: eqView.openPresets()
                },
                Action {
                    objectName: "eqFlattenAction"
                    text: qsTr("Flatten") + phrase.isTranslatable
                    onTriggered: {
                        if (eqView.model)
                            eqView.model.reset();
                    }
                }
            ]
        },
        Action {
            objectName: "eqDynamicsAction"
            text: (eqView.showDynamicEqControls ? qsTr("Hide dyn eq") : qsTr("Show dyn eq")) + "\n("
                  + consoleLimitMonitor.freeDynamicEqualiserCount + qsTr(" remaining") + ")" + phrase.isTranslatable
            iconSource: "qrc:/img/dynamics/multiband"
            enabled: !eqView.soloChannel
            onTriggered: eqView.showDynamicEqControls = !eqView.showDynamicEqControls
        },
        Action {
            objectName: "eqAnalyserAction"
            text: (eqView.analyserOn ? qsTr("Hide RTA") : qsTr("Show RTA")) + phrase.isTranslatable
            iconSource: "qrc:/img/mainmenu/geqs"
            enabled: !eqView.soloChannel
            onTriggered: eqView.analyserOn = !eqView.analyserOn
        }
    ]

    ChannelCopyScopeModel {
        id: copyScopes
        allowedScopes: [ChannelCopyScope.Equaliser, ChannelCopyScope.Filters]
    }

    ChannelCopyMonitor {
        id: copyMonitor
    }

    Connections {
        target: eqView.copyPicker
        ignoreUnknownSignals: true

        function onItemPicked(item) {
            var targets = eqView.copyTargets.filter(function (picked) { return picked !== item; });
            targets.push(item);
            eqView.copyTargets = targets;
        }
        function onItemRemoved(item) {
            eqView.copyTargets = eqView.copyTargets.filter(function (picked) { return picked !== item; });
        }
        function onSelectionDone() {
            eqView.copyToTargets();
            eqView.endCopy();
        }
        function onCloseView() {
            eqView.endCopy();
        }
    }

    // The analysers listen to the equaliser's output while the page shows them.
    Binding {
        target: uiModel.spectrumAnalyzerLeft
        property: "source"
        value: eqView.model ? eqView.model.outputSignals.leftSocket : null
        when: eqView.analyserListening
        restoreMode: Binding.RestoreNone
    }

    Binding {
        target: uiModel.spectrumAnalyzerRight
        property: "source"
        value: eqView.model ? eqView.model.outputSignals.rightSocket : null
        when: eqView.analyserListening
        restoreMode: Binding.RestoreNone
    }

    ChannelNavigationColumn {
        id: navigation
        objectName: "eqNavigation"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        previousButtonText: qsTr("Input Processing") + phrase.isTranslatable
        nextButtonText: qsTr("Dynamics 1") + phrase.isTranslatable
        showNext: !eqView.soloChannel
        onPreviousButtonClicked: openInputProcessingView()
        onNextButtonClicked: openMultiDynamicsView()

        EqBandSelector {
            id: bandSelector
            objectName: "eqBandSelector"
            anchors.fill: parent
            bands: eqView.bands
            selectedBand: eqView.selectedBand
            dynamicEqAvailable: !eqView.soloChannel
            showDynamicEqControls: eqView.showDynamicEqControls
            onBandSelected: eqView.selectBand(band)
        }
    }

    Item {
        id: graphArea
        objectName: "eqGraphArea"
        anchors.left: navigation.right
        anchors.right: rotaries.left
        anchors.top: parent.top
        height: eqView.showDynamicEqControls ? eqView.dynamicEqGraphHeight : parent.height
        clip: true

        EqGraphModel {
            id: graphModel
            eqModel: eqView.model
            width: graph.width
            height: graph.height
        }

        EqGraph {
            id: graph
            objectName: "eqGraph"
            anchors.fill: parent
            graphModel: graphModel
            lineWidth: eqView.passBandMode ? 3 : 6
            curveColor: eqView.model && eqView.model.enabled ? colors.lightText : colors.lightGrey
            rtaModel: rtaSpectrumModel
            drawRta: eqView.analyserOn
            rtaColour: eqView.analyserColour
        }

        PassbandGraph {
            objectName: "eqPassbandGraph"
            anchors.fill: parent
            graphModel: graphModel
            lineWidth: eqView.passBandMode ? 6 : 3
            curveColor: colors.passbandSelector
        }

        PinchArea {
            anchors.fill: parent
            enabled: eqView.band !== null && !eqView.passBandMode

            property real previousScale: 1

            onPinchStarted: previousScale = 1
            onPinchUpdated: {
                var q = eqView.band.QValue;
                eqView.band.QValue = q + (previousScale - pinch.scale) * 3 * q;
                previousScale = pinch.scale;
            }
        }

        // The selected band's gain and frequency bars.
        DraggableRectangle {
            id: gainBar
            objectName: "eqGainBar"
            visible: eqView.band !== null && !eqView.passBandMode
            x: 0
            width: graphArea.width
            height: 3
            color: colors.eqBand(eqView.selectedBand)
            drag.axis: Drag.YAxis
            drag.minimumY: eqView.graphY(EqRange.MaxBandGain) - height / 2
            drag.maximumY: eqView.graphY(EqRange.MinBandGain) - height / 2
            onYChanged: {
                if (drag.active && eqView.band)
                    eqView.band.gain = eqView.graphGain(y + height / 2);
            }

            Binding on y {
                value: eqView.band ? eqView.graphY(eqView.band.gain) - gainBar.height / 2 : 0
                when: !gainBar.drag.active
                restoreMode: Binding.RestoreNone
            }

            UnitFormatter {
                id: gainFormatter
                unit: Unit.Decibel
                valuePrecision: 1
                value: eqView.band ? eqView.band.gain : 0
            }

            CommonText {
                objectName: "eqGainLabel"
                anchors.left: parent.left
                anchors.leftMargin: metrics.marginMedium
                anchors.bottom: parent.top
                text: gainFormatter.valueString + " " + gainFormatter.unitString
            }
        }

        DraggableRectangle {
            id: frequencyBar
            objectName: "eqFrequencyBar"
            visible: eqView.band !== null && !eqView.passBandMode
            y: 0
            width: 3
            height: graphArea.height
            color: colors.eqBand(eqView.selectedBand)
            drag.axis: Drag.XAxis
            drag.minimumX: eqView.graphX(EqRange.MinFrequency) - width / 2
            drag.maximumX: eqView.graphX(EqRange.MaxFrequency) - width / 2
            onXChanged: {
                if (drag.active && eqView.band)
                    eqView.band.frequency = Math.round(eqView.graphFrequency(x + width / 2));
            }

            Binding on x {
                value: eqView.band ? eqView.graphX(eqView.band.frequency) - frequencyBar.width / 2 : 0
                when: !frequencyBar.drag.active
                restoreMode: Binding.RestoreNone
            }

            UnitFormatter {
                id: frequencyFormatter
                unit: Unit.Frequency
                value: eqView.band ? eqView.band.frequency : 0
            }

            CommonText {
                objectName: "eqFrequencyLabel"
                anchors.left: parent.right
                anchors.leftMargin: metrics.marginSmall
                anchors.top: parent.top
                anchors.topMargin: metrics.marginMedium
                text: frequencyFormatter.valueString + " " + frequencyFormatter.unitString
            }
        }

        // The filters: their bars in pass-band mode, their points at the -3 dB line.
        Repeater {
            model: eqView.passBand ? 2 : 0

            Item {
                id: filter

                readonly property bool lowPass: index === 0
                readonly property color filterColor: lowPass ? colors.passbandLowPass : colors.passbandHighPass
                readonly property real frequency: lowPass ? eqView.passBand.lowPassFrequency
                                                          : eqView.passBand.highPassFrequency
                readonly property bool filterOn: lowPass ? eqView.passBand.lowPassEnabled
                                                         : eqView.passBand.highPassEnabled

                function setFrequency(value) {
                    if (lowPass)
                        eqView.passBand.lowPassFrequency = value;
                    else
                        eqView.passBand.highPassFrequency = value;
                }

                anchors.fill: parent

                Rectangle {
                    objectName: filter.lowPass ? "eqLowPassBar" : "eqHighPassBar"
                    visible: eqView.passBandMode
                    x: filterPoint.x + filterPoint.width / 2 - width / 2
                    width: 3
                    height: parent.height
                    color: filter.filterColor
                }

                DraggablePoint {
                    id: filterPoint
                    objectName: filter.lowPass ? "eqLowPassPoint" : "eqHighPassPoint"
                    width: metrics.controlSizeMedium
                    height: width
                    y: eqView.graphY(-3) - height / 2
                    color: filter.filterColor
                    opacity: filter.filterOn ? 1 : 0.5
                    drag.axis: Drag.XAxis
                    drag.minimumX: eqView.graphX(EqRange.MinFrequency) - width / 2
                    drag.maximumX: eqView.graphX(EqRange.MaxFrequency) - width / 2

                    onPressed: eqView.enterPassBandMode()
                    onXChanged: {
                        if (touched)
                            filter.setFrequency(eqView.graphFrequency(x + width / 2));
                    }
                    onDoubleClicked: {
                        if (eqView.flattenOnDoubleTap())
                            filter.setFrequency(filter.lowPass ? EqRange.MaxFrequency : EqRange.MinFrequency);
                    }

                    Binding on x {
                        value: eqView.graphX(filter.frequency) - filterPoint.width / 2
                        when: !filterPoint.touched
                        restoreMode: Binding.RestoreNone
                    }
                }
            }
        }

        // One point per band.
        Repeater {
            model: eqView.bandCount

            DraggablePoint {
                id: bandPoint

                readonly property QtObject pointBand: eqView.bands.at(index)
                readonly property bool selectedPoint: !eqView.passBandMode && eqView.selectedBand === index

                objectName: "eqBandPoint" + index
                width: metrics.controlSizeMedium
                height: width
                z: selectedPoint ? 1 : 0
                color: colors.eqBand(index)
                opacity: selectedPoint ? 1 : 0.5
                drag.minimumX: eqView.graphX(EqRange.MinFrequency) - width / 2
                drag.maximumX: eqView.graphX(EqRange.MaxFrequency) - width / 2
                drag.minimumY: eqView.graphY(EqRange.MaxBandGain) - height / 2
                drag.maximumY: eqView.graphY(EqRange.MinBandGain) - height / 2

                onPressed: eqView.selectBand(index)
                onXChanged: {
                    if (touched)
                        pointBand.frequency = Math.round(eqView.graphFrequency(x + width / 2));
                }
                onYChanged: {
                    if (touched)
                        pointBand.gain = eqView.graphGain(y + height / 2);
                }
                onDoubleClicked: {
                    if (eqView.flattenOnDoubleTap())
                        pointBand.gain = 0;
                }

                Binding on x {
                    value: eqView.graphX(bandPoint.pointBand.frequency) - bandPoint.width / 2
                    when: !bandPoint.touched
                    restoreMode: Binding.RestoreNone
                }

                Binding on y {
                    value: eqView.graphY(bandPoint.pointBand.gain) - bandPoint.height / 2
                    when: !bandPoint.touched
                    restoreMode: Binding.RestoreNone
                }

                Image {
                    objectName: "eqBandPointDynamicsIcon" + index
                    anchors.fill: parent
                    anchors.margins: parent.width * 0.2
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/img/dynamics/multiband"
                    visible: bandPoint.pointBand.dynamicsEnabled
                }
            }
        }
    }

    // The dynamics of every band, under the graph.
    Row {
        id: dynamicEqRow
        objectName: "eqDynamicsRow"
        anchors.left: graphArea.left
        anchors.right: graphArea.right
        anchors.top: graphArea.bottom
        anchors.bottom: parent.bottom
        anchors.margins: metrics.marginMedium
        spacing: metrics.marginLarge
        visible: eqView.showDynamicEqControls

        Repeater {
            model: eqView.showDynamicEqControls ? eqView.bandCount : 0

            DynamicEqControls {
                id: dynamics

                readonly property QtObject controlledBand: eqView.bands.at(index)

                objectName: "eqDynamicEqControls" + index
                width: (dynamicEqRow.width - dynamicEqRow.spacing * (eqView.bandCount - 1)) / eqView.bandCount
                height: dynamicEqRow.height
                fillColor: colors.eqBand(index)
                overUnderMode: controlledBand.dynamicsMode
                bandGain: controlledBand.gain
                meterModel: controlledBand.gainReductionMeter

                Binding on threshold { value: dynamics.controlledBand.dynamicsThreshold }
                Binding on ratio { value: dynamics.controlledBand.dynamicsRatio }
                Binding on attack { value: dynamics.controlledBand.dynamicsAttack }
                Binding on release { value: dynamics.controlledBand.dynamicsRelease }

                onThresholdChanged: {
                    if (controlledBand.dynamicsThreshold !== threshold)
                        controlledBand.dynamicsThreshold = threshold;
                }
                onRatioChanged: {
                    if (controlledBand.dynamicsRatio !== ratio)
                        controlledBand.dynamicsRatio = ratio;
                }
                onAttackChanged: {
                    if (controlledBand.dynamicsAttack !== attack)
                        controlledBand.dynamicsAttack = attack;
                }
                onReleaseChanged: {
                    if (controlledBand.dynamicsRelease !== release)
                        controlledBand.dynamicsRelease = release;
                }
            }
        }
    }

    RotaryControlColumn {
        id: rotaries
        objectName: "eqRotaries"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        rotaryIndicator1: rotary1
        rotaryIndicator2: rotary2
        rotaryIndicator3: rotary3
        rotaryIndicator4: rotary4
    }

    // Frequency; low pass; dynamics threshold.
    Component {
        id: rotary1

        RotaryIndicator {
            objectName: "eqRotary1"
            active: eqView.rotariesActive && (eqView.passBandMode || eqView.band !== null)
            color: eqView.titleColor
            primaryHintText: (eqView.passBandMode ? qsTr("Low Pass") : eqView.dynamicEqMode ? qsTr("Threshold")
                                                                                           : qsTr("Frequency"))
                             + phrase.isTranslatable
            primaryUnit: eqView.dynamicEqMode && !eqView.passBandMode ? Unit.Decibel : Unit.Frequency
            primaryValuePrecision: eqView.dynamicEqMode ? 1 : -1
            primaryValue: {
                if (eqView.passBandMode)
                    return eqView.passBand ? eqView.passBand.lowPassFrequency : 0;
                if (!eqView.band)
                    return 0;
                return eqView.dynamicEqMode ? eqView.band.dynamicsThreshold : eqView.band.frequency;
            }
            secondaryEnabled: eqView.passBandMode || eqView.dynamicEqMode
            secondaryShowZeroValue: false
            secondaryPrefixText: {
                if (eqView.passBandMode)
                    return (eqView.passBand && eqView.passBand.lowPassEnabled ? qsTr("Push Off") : qsTr("Push On"))
                           + phrase.isTranslatable;
                if (eqView.dynamicEqMode && eqView.band)
                    return (eqView.band.dynamicsMode === EqualiserBand.Under ? qsTr("Under") : qsTr("Over"))
                           + phrase.isTranslatable;
                return "";
            }
            secondaryHintText: eqView.dynamicEqMode ? qsTr("Mode") + phrase.isTranslatable : ""

            onPrimaryControlChanged: {
                if (!active)
                    return;
                if (eqView.passBandMode)
                    eqView.passBand.lowPassFrequency = eqView.steppedFrequency(eqView.passBand.lowPassFrequency,
                                                                               valueChange);
                else if (eqView.dynamicEqMode)
                    eqView.band.dynamicsThreshold = eqView.band.dynamicsThreshold
                                                    + valueChange * eqView.thresholdPerStep;
                else
                    eqView.band.frequency = eqView.steppedBandFrequency(eqView.band.frequency, valueChange);
            }
            onRotaryPressed: {
                if (!active)
                    return;
                if (eqView.passBandMode)
                    eqView.passBand.lowPassEnabled = !eqView.passBand.lowPassEnabled;
                else if (eqView.dynamicEqMode)
                    eqView.toggleDynamicsMode(eqView.band);
            }
        }
    }

    // Gain; dynamics ratio. Inactive in pass-band mode.
    Component {
        id: rotary2

        RotaryIndicator {
            objectName: "eqRotary2"
            active: eqView.rotariesActive && !eqView.passBandMode && eqView.band !== null
            color: eqView.titleColor
            primaryHintText: (eqView.dynamicEqMode ? qsTr("Ratio") : qsTr("Gain")) + phrase.isTranslatable
            primaryUnit: eqView.dynamicEqMode ? Unit.None : Unit.Decibel
            primaryValuePrecision: 1
            primarySuffixText: eqView.dynamicEqMode ? " : 1" : ""
            primaryValue: !eqView.band ? 0 : eqView.dynamicEqMode ? eqView.band.dynamicsRatio : eqView.band.gain

            onPrimaryControlChanged: {
                if (!active)
                    return;
                if (eqView.dynamicEqMode)
                    eqView.band.dynamicsRatio = eqView.scaledByStep(eqView.band.dynamicsRatio, valueChange);
                else
                    eqView.band.gain = eqView.band.gain + valueChange * eqView.gainPerStep;
            }
        }
    }

    // Q; high pass; dynamics attack.
    Component {
        id: rotary3

        RotaryIndicator {
            objectName: "eqRotary3"
            active: eqView.rotariesActive && (eqView.passBandMode || eqView.band !== null)
            color: eqView.titleColor
            primaryHintText: (eqView.passBandMode ? qsTr("High Pass") : eqView.dynamicEqMode ? qsTr("Attack")
                                                                                            : qsTr("Width (Q)"))
                             + phrase.isTranslatable
            primaryUnit: eqView.passBandMode ? Unit.Frequency : eqView.dynamicEqMode ? Unit.Time : Unit.None
            primaryValuePrecision: eqView.passBandMode || eqView.dynamicEqMode ? -1 : 1
            primaryValue: {
                if (eqView.passBandMode)
                    return eqView.passBand ? eqView.passBand.highPassFrequency : 0;
                if (!eqView.band)
                    return 0;
                return eqView.dynamicEqMode ? eqView.band.dynamicsAttack : eqView.band.QValue;
            }
            secondaryEnabled: eqView.passBandMode
            secondaryShowZeroValue: false
            secondaryPrefixText: eqView.passBandMode
                                 ? (eqView.passBand && eqView.passBand.highPassEnabled ? qsTr("Push Off")
                                                                                       : qsTr("Push On"))
                                   + phrase.isTranslatable
                                 : ""

            onPrimaryControlChanged: {
                if (!active)
                    return;
                if (eqView.passBandMode)
                    eqView.passBand.highPassFrequency = eqView.steppedFrequency(eqView.passBand.highPassFrequency,
                                                                                valueChange);
                else if (eqView.dynamicEqMode)
                    eqView.band.dynamicsAttack = eqView.scaledByStep(eqView.band.dynamicsAttack, valueChange);
                else
                    eqView.band.QValue = eqView.steppedQ(eqView.band.QValue, valueChange);
            }
            onRotaryPressed: {
                if (!active)
                    return;
                if (eqView.passBandMode)
                    eqView.passBand.highPassEnabled = !eqView.passBand.highPassEnabled;
            }
        }
    }

    // Shape of the outer bands; dynamics release. Inactive in pass-band mode.
    Component {
        id: rotary4

        RotaryIndicator {
            objectName: "eqRotary4"
            active: eqView.rotariesActive && !eqView.passBandMode && eqView.band !== null
                    && (eqView.dynamicEqMode || eqView.shapeRotates(eqView.selectedBand))
            color: eqView.titleColor
            primaryHintText: (eqView.dynamicEqMode ? qsTr("Release") : qsTr("Shape")) + phrase.isTranslatable
            primaryUnit: eqView.dynamicEqMode ? Unit.Time : Unit.None
            primaryShowZeroValue: eqView.dynamicEqMode
            primaryValue: eqView.dynamicEqMode && eqView.band ? eqView.band.dynamicsRelease : 0
            primaryPrefixText: !eqView.dynamicEqMode && eqView.band ? eqView.band.shapeName : ""

            onPrimaryControlChanged: {
                if (!active)
                    return;
                if (eqView.dynamicEqMode)
                    eqView.band.dynamicsRelease = eqView.scaledByStep(eqView.band.dynamicsRelease, valueChange);
            }
            onRotaryPressed: {
                if (!active)
                    return;
                if (!eqView.dynamicEqMode && eqView.shapeRotates(eqView.selectedBand))
                    eqView.band.shape = eqView.nextShape(eqView.selectedBand, eqView.band.shape);
            }
        }
    }
}
