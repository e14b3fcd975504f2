import QtQuick 2.15
import Quorvel.Components 2.0
import Quorvel.Worksurface 1.0
import kestrune 1.0
import Kestrune.Ranges 1.0
import Kestrune.Components 1.0 as Scene

// The graphic equalisers of the session: a grid of the equalisers, three rows high and five
// columns a screen across two screens, and the 32 band faders of the selected one, whose
// visible part is bound to the faders of the work surface. While the view is active the
// selected equaliser's output feeds the left analyser.
View {
    id: view

    readonly property QtObject equalisers: uiModel.session.graphicEqModel
    property QtObject selectedEqualiser: equalisers && equalisers.count > 0 ? equalisers.itemAt(0) : null
    readonly property QtObject firstEqualiser: equalisers && equalisers.count > 0 ? equalisers.itemAt(0) : null
    readonly property bool active: viewStatus === ViewStatus.Active
    readonly property int channelsPerBank: settings.channelsPerBank
    readonly property int surfaceStrips: settings.numberOfScreens * channelsPerBank
    readonly property int rows: 3
    readonly property int columnsPerScreen: 5
    property int firstVisibleBand: 0
    readonly property bool bandsMoving: bandList.moving
    property var _gangInitial: []
    property var _gangPicked: []
    property var _gangUnpicked: []

    function selectEqualiser(equaliser) {
        if (equaliser)
            selectedEqualiser = equaliser;
    }

    function updateAnalyserSource() {
        const analyser = uiModel.spectrumAnalyzerLeft;
        if (analyser)
            analyser.source = active && selectedEqualiser ? selectedEqualiser.senderSocket : null;
    }

    function allEqualisers() {
        const list = [];
        for (let row = 0; equalisers && row < equalisers.count; ++row)
            list.push(equalisers.itemAt(row));
        return list;
    }

    // Copies the selected equaliser into each picked one.
    function copyInto(items) {
        if (!selectedEqualiser)
            return;
        for (let i = 0; i < items.length; ++i) {
            if (items[i] !== selectedEqualiser)
                items[i].copyFrom(selectedEqualiser);
        }
    }

    function toggleSafes() {
        if (!firstEqualiser)
            return;
        const safe = !firstEqualiser.safeEnabled;
        const list = allEqualisers();
        for (let i = 0; i < list.length; ++i)
            list[i].safeEnabled = safe;
    }

    function gangMembers() {
        const gang = selectedEqualiser ? selectedEqualiser.currentGang() : null;
        if (!gang)
            return selectedEqualiser ? [selectedEqualiser] : [];
        return allEqualisers().filter(function (equaliser) { return gang.contains(equaliser); });
    }

    function _without(list, item) {
        return list.filter(function (other) { return other !== item; });
    }

    function gangItemPicked(item) {
        if (_gangUnpicked.indexOf(item) >= 0)
            _gangUnpicked = _without(_gangUnpicked, item);
        else if (_gangPicked.indexOf(item) < 0)
            _gangPicked = _gangPicked.concat([item]);
    }

    function gangItemRemoved(item) {
        if (_gangPicked.indexOf(item) >= 0)
            _gangPicked = _without(_gangPicked, item);
        else if (_gangUnpicked.indexOf(item) < 0)
            _gangUnpicked = _gangUnpicked.concat([item]);
    }

    // The selected equaliser's gang, or a new one, takes the picked equalisers; those unpicked
    // leave it.
    function applyGang() {
        if (selectedEqualiser) {
            let gang = selectedEqualiser.currentGang();
            if (!gang)
                gang = gangManager.createGEQGang();
            for (let i = 0; i < _gangUnpicked.length; ++i) {
                if (gang.contains(_gangUnpicked[i]))
                    _gangUnpicked[i].removeFromGang();
            }
            const unpicked = _gangUnpicked;
            const joining = _gangPicked.concat(_gangInitial.filter(function (item) {
                return unpicked.indexOf(item) < 0;
            }));
            for (let i = 0; i < joining.length; ++i) {
                if (!gang.contains(joining[i]))
                    joining[i].assignToGang(gang);
            }
        }
        _gangInitial = [];
        _gangPicked = [];
        _gangUnpicked = [];
        gangManager.validateGangs();
    }

    function openCopyPicker() {
        viewStack.openView(copyPicker, qsTr("GEQ Picker") + phrase.isTranslatable, {}, false);
    }

    function openGangPicker() {
        _gangInitial = gangMembers();
        _gangPicked = [];
        _gangUnpicked = [];
        viewStack.openView(gangPicker, qsTr("GEQ Picker") + phrase.isTranslatable, {}, false);
    }

    title: qsTr("Graphic Equalisers") + phrase.isTranslatable
    titleColor: colors.geqMenu
    viewMode: ViewMode.FullScreen
    width: settings.screenWidth * settings.numberOfScreens
    height: settings.screenHeight

    onActiveChanged: updateAnalyserSource()
    onSelectedEqualiserChanged: {
        updateAnalyserSource();
        bandList.positionViewAtBeginning();
        firstVisibleBand = 0;
    }
    onVisibleChanged: {
        if (!visible) {
            const analyser = uiModel.spectrumAnalyzerLeft;
            if (analyser)
                analyser.source = null;
        }
    }

    topBarActions: [
        Action {
            objectName: "copyAction"
            text: qsTr("Copy") + phrase.isTranslatable
            enabled: !!view.selectedEqualiser
            onTriggered: view.openCopyPicker()
        },
        Action {
            objectName: "flattenAction"
            text: qsTr("Flatten") + phrase.isTranslatable
            enabled: !!view.selectedEqualiser
            onTriggered: view.selectedEqualiser.flatten()
        },
        Action {
            objectName: "safeAction"
            text: (view.firstEqualiser && view.firstEqualiser.safeEnabled ? qsTr("Safe On") : qsTr("Safe Off"))
                  + phrase.isTranslatable
            iconSource: view.firstEqualiser && view.firstEqualiser.safeEnabled ? "img/common/padlock-closed"
                                                                               : "img/common/padlock-open"
            highlightColor: colors.safe
            highlightEnabled: !!view.firstEqualiser && view.firstEqualiser.safeEnabled
            onTriggered: view.toggleSafes()
        },
        Action {
            objectName: "gangAction"
            text: (view.selectedEqualiser && view.selectedEqualiser.belongsToGang ? qsTr("Edit Gang") : qsTr("Add Gang"))
                  + phrase.isTranslatable
            enabled: !!view.selectedEqualiser
            onTriggered: view.openGangPicker()
        }
    ]

    Component {
        id: copyPicker

        GraphicEqualiserPicker {
            excludedItems: view.selectedEqualiser ? [view.selectedEqualiser] : []
            activeItem: view.selectedEqualiser
            onSelectionDone: view.copyInto(items)
        }
    }

    Component {
        id: gangPicker

        GraphicEqualiserPicker {
            selectedItems: view._gangInitial.slice()
            activeItem: view.selectedEqualiser
            onItemPicked: view.gangItemPicked(item)
            onItemRemoved: view.gangItemRemoved(item)
            onSelectionDone: view.applyGang()
        }
    }

    GridView {
        id: grid
        objectName: "equaliserGrid"
        x: 0
        y: metrics.marginTop
        width: cellWidth * view.columnsPerScreen * 2
        height: cellHeight * view.rows
        flow: GridView.FlowTopToBottom
        interactive: false
        cellWidth: settings.screenWidth / view.columnsPerScreen
        cellHeight: metrics.outputBlockHeight / 2
        model: view.equalisers

        delegate: Rectangle {
            readonly property QtObject equaliser: modelData

            objectName: "equaliserTile"
            width: grid.cellWidth - metrics.stripMargin
            height: grid.cellHeight - metrics.stripMargin
            radius: metrics.radiusSmall
            color: equaliser === view.selectedEqualiser ? colors.geqHighlight : colors.geqBackground

            Rectangle {
                objectName: "equaliserNumber"
                anchors.left: parent.left
                anchors.top: parent.top
                width: metrics.letterCircleSize * 1.5
                height: metrics.letterCircleSize
                color: equaliser.belongsToGang ? equaliser.gangColor : "transparent"

                CommonText {
                    anchors.centerIn: parent
                    text: index + 1
                }
            }

            CommonText {
                anchors.centerIn: parent
                text: (equaliser.enabled ? qsTr("GEQ %1") : qsTr("GEQ %1 (off)")).arg(index + 1) + phrase.isTranslatable
            }

            MouseArea {
                anchors.fill: parent
                onClicked: view.selectEqualiser(equaliser)
            }
        }
    }

    RotaryControlColumn {
        objectName: "equaliserRotaries"
        anchors.right: parent.right
        y: metrics.marginTop
        width: metrics.stripWidth
        height: grid.height
        numberOfIndicators: 2

        rotaryIndicator1: Component {
            RotaryIndicator {
                objectName: "enableRotary"
                active: !!view.selectedEqualiser && view.active
                color: colors.geqMenu
                primaryHintText: (view.selectedEqualiser && view.selectedEqualiser.enabled ? qsTr("Enabled") : qsTr("Disabled"))
                                 + phrase.isTranslatable
                secondaryHintText: (view.selectedEqualiser && view.selectedEqualiser.enabled ? qsTr("Click to disable")
                                                                                              : qsTr("Click to enable"))
                                   + phrase.isTranslatable
                onRotaryPressed: {
                    if (view.selectedEqualiser)
                        view.selectedEqualiser.enabled = !view.selectedEqualiser.enabled;
                }
            }
        }
        rotaryIndicator2: Component {
            RotaryIndicator {
                objectName: "trimRotary"
                active: !!view.selectedEqualiser && view.active
                color: colors.geqMenu
                primaryPrefixText: qsTr("Trim") + phrase.isTranslatable
                primaryUnit: Unit.Decibel
                primaryValue: view.selectedEqualiser ? view.selectedEqualiser.outputTrim : 0
                onPrimaryControlChanged: {
                    if (view.selectedEqualiser)
                        view.selectedEqualiser.outputTrim += valueChange / 5;
                }
            }
        }
    }

    ListView {
        id: bandList
        objectName: "bandList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: parent.height - grid.y - grid.height - metrics.stripMargin
        orientation: ListView.Horizontal
        snapMode: ListView.SnapToItem
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: view.selectedEqualiser ? view.selectedEqualiser.bands : null
        onMovementEnded: view.firstVisibleBand = Math.max(0, Math.round(contentX / metrics.stripWidth))

        delegate: Item {
            id: bandItem

            readonly property QtObject band: view.selectedEqualiser ? view.selectedEqualiser.bands.itemAt(index) : null

            objectName: "bandFaderItem"
            width: metrics.stripWidth
            height: bandList.height

            CommonText {
                objectName: "bandFrequency"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 0
                text: frequency >= 1000 ? (frequency / 1000).toFixed(frequency >= 10000 ? 0 : 1) + "k" : Math.round(frequency)
            }

            CommonText {
                objectName: "bandGain"
                anchors.horizontalCenter: parent.horizontalCenter
                y: metrics.fontSizeMedium * 1.5
                text: gain.toFixed(1)
            }

            // The left analyser's band meter beside the fader.
            Scene.Meter {
                objectName: "bandMeter"
                x: parent.width - width - metrics.marginSmall
                y: metrics.fontSizeMedium * 3
                width: metrics.meterThicknessSmall
                height: parent.height - y
                model: uiModel.spectrumAnalyzerLeft ? uiModel.spectrumAnalyzerLeft.itemAt(index) : null
                backgroundColor: colors.meterBackground
            }

            Fader {
                objectName: "bandFader"
                anchors.horizontalCenter: parent.horizontalCenter
                y: metrics.fontSizeMedium * 3
                width: metrics.stripWidth / 2
                height: parent.height - y
                minValue: GraphicEQRange.MinGain
                maxValue: GraphicEQRange.MaxGain
                value: gain
                showScale: true
                scaleStep: 4
                showScaleValues: index === 1 || index === 11 || index === 21 || index === 31
                onValueChanged: {
                    if (pressed && bandItem.band && bandItem.band.gain !== value)
                        bandItem.band.gain = value;
                }
            }
        }
    }

    // The surface's layer buttons do nothing while the view is shown.
    ButtonBinding {
        objectName: "layerUpBinding"
        type: ButtonBinding.LayerUp
        connection: Surface.connection
        sectionIndex: Surface.masterSectionIndex
        active: view.visible
    }
    ButtonBinding {
        objectName: "layerDownBinding"
        type: ButtonBinding.LayerDown
        connection: Surface.connection
        sectionIndex: Surface.masterSectionIndex
        active: view.visible
    }

    // The bands on screen on the faders of the surface: band k from the first visible one on
    // section k / channelsPerBank, strip k % channelsPerBank.
    Repeater {
        model: view.surfaceStrips

        Item {
            id: strip

            readonly property QtObject band: view.visible && !view.bandsMoving && view.selectedEqualiser
                                             ? view.selectedEqualiser.bands.itemAt(view.firstVisibleBand + stripNumber)
                                             : null
            // The gain a solo press put aside, NaN when none.
            property real storedGain: NaN
            property QtObject excludedBand: null

            function releaseExcluded() {
                if (excludedBand)
                    excludedBand.setExcludeFromGang(false);
                excludedBand = null;
            }

            readonly property int stripNumber: index

            objectName: "bandSurfaceStrip"
            onBandChanged: {
                releaseExcluded();
                storedGain = NaN;
            }
            Component.onDestruction: releaseExcluded()

            FaderBinding {
                id: fader
                objectName: "bandSurfaceFader"
                type: FaderBinding.Fader
                connection: Surface.connection
                sectionIndex: Math.floor(strip.stripNumber / view.channelsPerBank)
                index: strip.stripNumber % view.channelsPerBank
                active: !!strip.band
                conversionMode: 1
                detent: 0
                mode: settings.faderMode === ConsoleSettings.Free ? FaderBinding.Free : FaderBinding.Protected
                value: strip.band ? strip.band.gain : GraphicEQRange.MinGain
                touchTarget: strip.band
                onFaderMoved: {
                    if (!strip.band)
                        return;
                    strip.band.gain = value;
                    strip.storedGain = NaN;
                }
            }

            ButtonBinding {
                objectName: "bandSurfaceSolo"
                type: ButtonBinding.Solo
                connection: Surface.connection
                sectionIndex: fader.sectionIndex
                index: fader.index
                active: !!strip.band
                onButtonPressed: {
                    if (!strip.band)
                        return;
                    const current = strip.band.gain;
                    strip.band.gain = isNaN(strip.storedGain) ? 0 : strip.storedGain;
                    strip.storedGain = current;
                }
            }

            ButtonBinding {
                objectName: "bandSurfaceMute"
                type: ButtonBinding.Mute
                connection: Surface.connection
                sectionIndex: fader.sectionIndex
                index: fader.index
                active: !!strip.band
                onButtonPressed: {
                    if (!strip.band)
                        return;
                    strip.band.setExcludeFromGang(true);
                    strip.excludedBand = strip.band;
                }
                onButtonReleased: strip.releaseExcluded()
            }
        }
    }
}
