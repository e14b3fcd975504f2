import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0
import Quorvel.Components 2.0
import "qrc:/javascript/EffectFunctions.js" as EffectFunctions

// The page of one effect slot: the parameter page of its current type, and the slot's
// copy, clear, safe and tempo actions. The page closes when the slot's effect goes; while it
// is active the scene's spectrum analysers listen to what feeds the effect.
View {
    id: fxView

    // The effect slot.
    property QtObject effectObject: null
    readonly property QtObject effect: effectObject ? effectObject.currentEffect : null
    readonly property int effectType: effectObject ? effectObject.type : Effect.None
    readonly property bool safe: effectObject ? effectObject.safeEnabled : false
    // Only the delay kinds follow the console's global tempo.
    readonly property bool joinsGlobalTempo: effect !== null && effect.globalTapTempoEnabled !== undefined
    property bool analysersTaken: false

    function effectViewForType(type) {
        return EffectFunctions.effectViewForType(type);
    }

    function routedSender(socket) {
        return socket && socket.isRouted ? socket.senderSocket : null;
    }

    function takeAnalysers() {
        var receiver = effectObject ? effectObject.audioReceiver : null;
        uiModel.spectrumAnalyzerLeft.source = receiver ? routedSender(receiver.leftSocket) : null;
        uiModel.spectrumAnalyzerRight.source = receiver ? routedSender(receiver.rightSocket) : null;
        analysersTaken = true;
    }

    function releaseAnalysers() {
        uiModel.spectrumAnalyzerLeft.source = null;
        uiModel.spectrumAnalyzerRight.source = null;
        analysersTaken = false;
    }

    function openCopyPicker() {
        var picker = viewStack.openView("FXPicker.qml", qsTr("FX Picker") + phrase.isTranslatable,
                                        {"excludedItems": [effectObject], "activeItem": effectObject}, false);
        if (!picker)
            return;
        var copy = function (effects) {
            picker.effectsSelected.disconnect(copy);
            fxView.copyInto(effects);
        };
        picker.effectsSelected.connect(copy);
    }

    // Copies this slot into every target; one error tells of all that failed.
    function copyInto(targets) {
        if (!effectObject || !targets)
            return;
        var failed = false;
        for (var i = 0; i < targets.length; ++i) {
            if (targets[i] && !targets[i].copyFrom(effectObject))
                failed = true;
        }
        if (failed) {
            viewStack.openView(copyErrorDialog, qsTr("Copy Error") + phrase.isTranslatable, {
                                   "title": qsTr("Copy Error") + phrase.isTranslatable,
                                   "text": qsTr("Not enough effect slots to complete copy") + phrase.isTranslatable,
                                   "okText": qsTr("OK") + phrase.isTranslatable,
                                   "showCancelButton": false
                               }, false);
        }
    }

    title: effect ? effectObject.name : ""
    subtitle: effect ? effectObject.groupName : ""
    titleColor: colors.fxMenu

    onEffectChanged: {
        if (effectObject && !effect)
            viewStack.closeView(fxView);
    }
    onViewStatusChanged: {
        if (viewStatus === ViewStatus.Active)
            takeAnalysers();
        else if (analysersTaken)
            releaseAnalysers();
    }
    onEffectObjectChanged: {
        if (analysersTaken)
            takeAnalysers();
    }

    topBarActions: [
        Action {
            objectName: "fxCopyAction"
            text: qsTr("Copy") + phrase.isTranslatable
            enabled: fxView.effect !== null
            onTriggered: fxView.openCopyPicker()
        },
        Action {
            objectName: "fxPresetsAction"
            text: qsTr("Presets") + phrase.isTranslatable
            enabled: false
        },
        Action {
            objectName: "fxClearAction"
            text: qsTr("Clear") + phrase.isTranslatable
            enabled: fxView.effect !== null
            onTriggered: fxView.effectObject.reset()
        },
        Action {
            objectName: "fxSafeAction"
            text: (fxView.safe ? qsTr("Safe On") : qsTr("Safe Off")) + phrase.isTranslatable
            iconSource: fxView.safe ? "img/common/padlock-closed" : "img/common/padlock-open"
            highlightEnabled: fxView.safe
            highlightColor: colors.safe
            enabled: fxView.effectObject !== null
            onTriggered: fxView.effectObject.safeEnabled = !fxView.effectObject.safeEnabled
        },
        Action {
            objectName: "fxJoinTempoAction"
            text: qsTr("Join Glob Tempo") + phrase.isTranslatable
            enabled: fxView.joinsGlobalTempo
            highlightEnabled: fxView.joinsGlobalTempo && fxView.effect.globalTapTempoEnabled
            highlightColor: colors.delayView
            onTriggered: fxView.effect.globalTapTempoEnabled = !fxView.effect.globalTapTempoEnabled
        }
    ]

    Loader {
        id: pageLoader
        objectName: "fxPageLoader"
        anchors.fill: parent
        source: fxView.effect ? fxView.effectViewForType(fxView.effectType) : ""
    }

    Binding {
        target: pageLoader.item
        property: "effectObject"
        value: fxView.effectObject
        when: pageLoader.item !== null
        restoreMode: Binding.RestoreNone
    }

    Binding {
        target: pageLoader.item
        property: "view"
        value: fxView
        when: pageLoader.item !== null
        restoreMode: Binding.RestoreNone
    }

    Binding {
        target: pageLoader.item
        property: "viewStatus"
        value: fxView.viewStatus
        when: pageLoader.item !== null
        restoreMode: Binding.RestoreNone
    }

    Component {
        id: copyErrorDialog

        ConfirmDialog {
        }
    }
}
