import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Kestrune.Ranges 1.0
import Quorvel.Components 2.0
import "DynamicsSignals.js" as DynamicsSignals

// The page of a channel's second dynamics block: a compressor keyed by its side chain, with
// the key filter, or a keyed gate or ducker with its filter, threshold and times. The left
// column routes the key input and chooses between it and the channel's own signal.
ChannelSubView {
    id: page

    readonly property QtObject dynamics: channel ? channel.keyedDynamics : null
    readonly property QtObject processor: dynamics ? dynamics.processor : null
    readonly property int mode: dynamics ? dynamics.mode : KeyedDynamics.Gate
    readonly property bool keyedCompressor: dynamics !== null && mode === KeyedDynamics.KeyedCompressor
    readonly property bool blockEnabled: dynamics !== null && dynamics.enabled
    readonly property bool soloChannel: channel !== null && channel.type === Kestrune.StripTypeSolo
    readonly property QtObject sideChain: dynamics ? dynamics.sideChain : null
    readonly property bool sideChainRouted: sideChain !== null && sideChain.isRouted
    readonly property bool sideChainEnabled: dynamics !== null && dynamics.sideChainEnabled
    readonly property QtObject channelInputMeter: channel && channel.multiDynamics && channel.multiDynamics.inputMeter
                                                 ? channel.multiDynamics.inputMeter.left : null
    readonly property QtObject inputMeter: sideChainRouted && sideChainEnabled && sideChain.meter ? sideChain.meter
                                                                                                   : channelInputMeter
    readonly property color color: blockEnabled ? colors.dyn2Block : colors.mediumGrey

    property bool modeSelectionVisible: false

    // The key signal while it is routed and used, else what enters the block (the pre-insert
    // return while the insert is on, else what is sent to it). A solo channel has none.
    readonly property QtObject analyserLeft: analyserSource(true)
    readonly property QtObject analyserRight: analyserSource(false)

    function analyserSource(left) {
        if (sideChainRouted && sideChainEnabled)
            return sideChain.senderSocket;
        return DynamicsSignals.preInsertSender(channel, soloChannel, left);
    }

    function listenAnalysers() {
        uiModel.spectrumAnalyzerLeft.source = analyserLeft;
        uiModel.spectrumAnalyzerRight.source = analyserRight;
    }

    function stepProcessor(name, factor) {
        if (processor)
            processor[name] = processor[name] * factor;
    }

    function addToProcessor(name, delta) {
        if (processor)
            processor[name] = processor[name] + delta;
    }

    // The channels picked for a copy, in the order picked.
    property var copyTargets: []
    property QtObject copyPicker: null

    function openCopyPicker() {
        copyTargets = [];
        copyPicker = openChannelPicker([], [channel], [Kestrune.StripTypeControlGroup, Kestrune.StripTypeSolo],
                                       null, false, -1, "");
    }

    function copyToTargets() {
        for (let i = 0; i < copyTargets.length; ++i)
            copyMonitor.copy(channel, copyTargets[i], copyScope);
        copyMonitor.clearAllFaults();
    }

    function openPresets() {
        openPresetsView({
            channel: channel,
            allowedScopes: [ChannelCopyScope.Dynamics2],
            creationScope: Preset.Dyn2Scope,
            excludedChannelTypes: excludedChannelTypes
        });
    }

    title: (mode === KeyedDynamics.KeyedCompressor ? qsTr("Side-Chain Comp")
                                                   : mode === KeyedDynamics.Ducker ? qsTr("Ducker") : qsTr("Keyed Gate"))
           + phrase.isTranslatable
    titleColor: colors.dyn2Block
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
            iconSource: page.keyedCompressor ? "img/dynamics/singleband"
                                             : (page.mode === KeyedDynamics.Ducker ? "img/dynamics/ducker"
                                                                                   : "img/dynamics/gate")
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
        if (processor)
            processor.listen = false;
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
        allowedScopes: [ChannelCopyScope.Dynamics2]
    }

    ChannelNavigationColumn {
        id: navigation
        objectName: "keyedDynamicsNavigation"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        previousButtonText: qsTr("Dynamics 1") + phrase.isTranslatable
        showNext: false
        onPreviousButtonClicked: openMultiDynamicsView()

        Column {
            anchors.centerIn: parent
            width: parent.width - 2 * metrics.marginSmall
            spacing: metrics.marginLarge

            GateBlockMeters {
                objectName: "keyedGateLamps"
                width: parent.width
                visible: !page.keyedCompressor
                processor: page.processor
                inputMeter: page.inputMeter
                blockEnabled: page.blockEnabled
            }

            PressButton {
                objectName: "sideChainInputButton"
                width: parent.width
                height: metrics.controlSizeLarge
                color: page.sideChainRouted ? colors.dyn2Block : colors.channelDarkBg
                onClicked: openIORoutingView(qsTr("Input Selection") + phrase.isTranslatable,
                                             { "routeSelectionType": RouteSelectionType.SideChainRoute,
                                               "channel": page.channel })

                Column {
                    anchors.centerIn: parent
                    width: parent.width - 2 * metrics.marginSmall

                    Text {
                        objectName: "sideChainInputTitle"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: (page.keyedCompressor ? qsTr("Side-Chain") : qsTr("Key Input")) + phrase.isTranslatable
                        color: colors.lightText
                        font.pixelSize: metrics.fontSizeSmall
                    }
                    Text {
                        objectName: "sideChainInputName"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideMiddle
                        text: page.sideChainRouted && page.sideChain.senderSocket ? page.sideChain.senderSocket.fullName
                                                                                  : ""
                        color: colors.lightText
                        font.pixelSize: metrics.fontSizeSmall
                    }
                }
            }

            TextButton {
                objectName: "sideChainSwitch"
                width: parent.width
                height: metrics.controlSizeMedium
                text: (page.sideChainEnabled ? qsTr("Ext.") : qsTr("Self")) + phrase.isTranslatable
                color: page.sideChainEnabled ? colors.dyn2Block : colors.pushButton
                onClicked: page.dynamics.sideChainEnabled = !page.dynamics.sideChainEnabled
            }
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
            objectName: "keyedCompressorArea"
            anchors.fill: parent
            visible: page.keyedCompressor

            CompressorBandView {
                id: bandView
                objectName: "keyedBandView"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: parent.height * 0.7
                processor: page.processor
                listenButtons: CompressorBandView.SingleListen
                inputMeter: page.inputMeter
                color: page.color
            }

            PassBandControlSlider {
                id: keyFilter
                objectName: "keyFilterSlider"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: bandView.bottom
                // Room above for the handles' values.
                anchors.topMargin: metrics.fontSizeLarge + 2 * metrics.marginLarge
                midGrooveColor: page.color
                readonly property bool held: lowControlPressed || highControlPressed || centerDragPressed
                readonly property QtObject passBand: page.dynamics ? page.dynamics.passBand : null

                onLowValueChanged: {
                    if (held && passBand)
                        passBand.highPassFrequency = Math.floor(lowValue);
                }
                onHighValueChanged: {
                    if (held && passBand)
                        passBand.lowPassFrequency = Math.ceil(highValue);
                }

                Binding on lowValue {
                    value: keyFilter.passBand ? keyFilter.passBand.highPassFrequency : 20
                    when: !keyFilter.held
                    restoreMode: Binding.RestoreNone
                }
                Binding on highValue {
                    value: keyFilter.passBand ? keyFilter.passBand.lowPassFrequency : 20000
                    when: !keyFilter.held
                    restoreMode: Binding.RestoreNone
                }
            }
        }

        Item {
            objectName: "gateArea"
            anchors.fill: parent
            visible: !page.keyedCompressor

            GateControls {
                id: gateControls
                objectName: "keyedGateControls"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: gateListen.top
                anchors.bottomMargin: metrics.marginMedium
                keyedDynamics: page.dynamics
                inputMeter: page.inputMeter
                leftAnalyser: page.isActive ? uiModel.spectrumAnalyzerLeft : null
                rightAnalyser: page.isActive ? uiModel.spectrumAnalyzerRight : null
                color: page.color
            }

            ImageButton {
                id: gateListen
                objectName: "gateListenButton"
                anchors.bottom: parent.bottom
                width: metrics.controlSizeLarge
                height: metrics.controlSizeLarge
                imageSource: "img/common/headphones"
                buttonText: qsTr("Listen") + phrase.isTranslatable
                color: page.processor && page.processor.listen ? page.color : colors.pushButton
                onClicked: {
                    if (page.processor)
                        page.processor.listen = !page.processor.listen;
                }
            }
        }

        KeyedDynamicsModeSelectionView {
            objectName: "keyedDynamicsModeSelection"
            anchors.centerIn: parent
            visible: page.modeSelectionVisible
            keyedDynamics: page.dynamics
            onClose: page.modeSelectionVisible = false
        }
    }

    RotaryControlColumn {
        id: rotaries
        objectName: "keyedDynamicsRotaries"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        rotaryIndicator1: Component {
            RotaryIndicator {
                active: page.isActive && page.processor !== null
                color: page.color
                primaryHintText: qsTr("Threshold") + phrase.isTranslatable
                primaryUnit: Unit.Decibel
                primaryValue: page.processor ? page.processor.threshold : 0
                // Gate and ducker lower the signal by their range; a press switches to it.
                secondaryEnabled: !page.keyedCompressor
                pressTogglesPrimaryAndSecondary: !page.keyedCompressor
                secondaryHintText: qsTr("Range") + phrase.isTranslatable
                secondaryUnit: Unit.Decibel
                secondaryValue: page.processor ? page.processor.range : 0
                onPrimaryControlChanged: page.addToProcessor("threshold", valueChange * 0.25)
                onSecondaryControlChanged: page.addToProcessor("range", valueChange)
            }
        }
        rotaryIndicator2: Component {
            RotaryIndicator {
                active: page.isActive && page.processor !== null
                color: page.color
                primaryHintText: (page.keyedCompressor ? qsTr("Ratio") : qsTr("Attack")) + phrase.isTranslatable
                primaryUnit: page.keyedCompressor ? Unit.None : Unit.Time
                primaryValuePrecision: page.keyedCompressor ? 1 : -1
                primarySuffixText: page.keyedCompressor ? ":1" : ""
                primaryValue: !page.processor ? 0 : (page.keyedCompressor ? page.processor.ratio : page.processor.attack)
                onPrimaryControlChanged: page.stepProcessor(page.keyedCompressor ? "ratio" : "attack",
                                                            1 + valueChange / 70)
            }
        }
        rotaryIndicator3: Component {
            RotaryIndicator {
                active: page.isActive && page.processor !== null
                color: page.color
                primaryHintText: (page.keyedCompressor ? qsTr("Gain") : qsTr("Hold")) + phrase.isTranslatable
                primaryUnit: page.keyedCompressor ? Unit.Decibel : Unit.Time
                primaryValue: !page.processor ? 0 : (page.keyedCompressor ? page.processor.gain : page.processor.hold)
                onPrimaryControlChanged: {
                    if (page.keyedCompressor)
                        page.addToProcessor("gain", valueChange * 0.2);
                    else
                        page.stepProcessor("hold", 1 + valueChange / 70);
                }
            }
        }
        rotaryIndicator4: Component {
            // The keyed compressor's attack and release step like the multiband page's.
            RotaryIndicator {
                active: page.isActive && page.processor !== null
                color: page.color
                secondaryEnabled: page.keyedCompressor
                pressTogglesPrimaryAndSecondary: page.keyedCompressor
                primaryHintText: (page.keyedCompressor ? qsTr("Attack") : qsTr("Release")) + phrase.isTranslatable
                primaryUnit: Unit.Time
                primaryValue: !page.processor ? 0 : (page.keyedCompressor ? page.processor.attack : page.processor.release)
                secondaryHintText: qsTr("Release") + phrase.isTranslatable
                secondaryUnit: Unit.Time
                secondaryValue: page.processor ? page.processor.release : 0
                onPrimaryControlChanged: page.stepProcessor(page.keyedCompressor ? "attack" : "release",
                                                            1 + valueChange / 70)
                onSecondaryControlChanged: page.stepProcessor("release", 1 + valueChange / 70)
            }
        }
    }
}
