import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// What a snapshot recall leaves alone across the whole session: the shared blocks of every
// strip and the console-wide parts (automixer masters, crossfades, effects rack, graphic
// equalisers, matrix). A tap toggles one; the top-bar action sets all of them.
View {
    id: view

    readonly property QtObject globalScope: uiModel.session.globalScope
    readonly property bool allScopesEnabled: safeControls.allSafesEnabled && globalScope.effectsScopeEnabled
                                             && globalScope.graphicEqScopeEnabled && globalScope.matrixScopeEnabled
                                             && !globalScope.controlGroupNameEnabled && !globalScope.crossfadesEnabled
                                             && !globalScope.automixerScopeEnabled

    function enableAllScopes(enable) {
        safeControls.enableAllSafes(enable);
        globalScope.effectsScopeEnabled = enable;
        globalScope.graphicEqScopeEnabled = enable;
        globalScope.matrixScopeEnabled = enable;
        globalScope.controlGroupNameEnabled = !enable;
        globalScope.crossfadesEnabled = !enable;
        globalScope.automixerScopeEnabled = !enable;
    }

    title: qsTr("Global Scope Setup") + phrase.isTranslatable
    titleColor: colors.darkGreen
    topBarActions: [
        Action {
            objectName: "enableAllAction"
            text: (view.allScopesEnabled ? qsTr("Enable All") : qsTr("Disable All")) + phrase.isTranslatable
            iconSource: view.allScopesEnabled ? "img/common/padlock-closed" : "img/common/padlock-open"
            highlightEnabled: view.allScopesEnabled
            highlightColor: colors.darkGreen
            onTriggered: view.enableAllScopes(!view.allScopesEnabled)
        }
    ]

    CommonText {
        objectName: "globalScopeHeader"
        x: metrics.stripWidth / 2
        y: metrics.marginTop
        font.pixelSize: metrics.fontSizeLarge
        text: qsTr("Tap blocks to toggle Recall Scope") + phrase.isTranslatable
    }

    Row {
        id: consoleBlocks
        x: metrics.stripWidth / 2
        y: metrics.marginTop + metrics.controlSizeLarge
        spacing: metrics.marginMedium

        GlobalScopeBlock {
            objectName: "automixerScopeBlock"
            text: qsTr("AMM\nMasters") + phrase.isTranslatable
            locked: !view.globalScope.automixerScopeEnabled
            onClicked: view.globalScope.automixerScopeEnabled = !view.globalScope.automixerScopeEnabled
        }
        GlobalScopeBlock {
            objectName: "crossfadesScopeBlock"
            text: qsTr("Crossfades") + phrase.isTranslatable
            locked: !view.globalScope.crossfadesEnabled
            onClicked: view.globalScope.crossfadesEnabled = !view.globalScope.crossfadesEnabled
        }
        GlobalScopeBlock {
            objectName: "effectsScopeBlock"
            text: qsTr("FX Rack") + phrase.isTranslatable
            locked: view.globalScope.effectsScopeEnabled
            onClicked: view.globalScope.effectsScopeEnabled = !view.globalScope.effectsScopeEnabled
        }
        GlobalScopeBlock {
            objectName: "graphicEqScopeBlock"
            text: qsTr("GEQs") + phrase.isTranslatable
            locked: view.globalScope.graphicEqScopeEnabled
            onClicked: view.globalScope.graphicEqScopeEnabled = !view.globalScope.graphicEqScopeEnabled
        }
        GlobalScopeBlock {
            objectName: "matrixScopeBlock"
            text: qsTr("Matrix") + phrase.isTranslatable
            locked: view.globalScope.matrixScopeEnabled
            onClicked: view.globalScope.matrixScopeEnabled = !view.globalScope.matrixScopeEnabled
        }
    }

    Flickable {
        objectName: "globalScopeFlickable"
        anchors.top: consoleBlocks.bottom
        anchors.topMargin: metrics.marginLarge
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: 500
        clip: true

        SafeControls {
            id: safeControls
            objectName: "globalSafeControls"
            x: metrics.stripWidth / 2
            width: settings.screenWidth
            height: 500
            safeObject: view.globalScope.globalChannelScope
            socketProperties: view.globalScope.socketPropertiesScope
            channelType: Kestrune.StripTypeAll
            safeEnabledBlockColor: colors.mediumGrey
            safeDisabledBlockColor: colors.darkGreen
            showPadlocks: false
            separateCGChannelName: true
            cgChannelNameSafeEnabled: !view.globalScope.controlGroupNameEnabled
            onCgChannelNameControlClicked: view.globalScope.controlGroupNameEnabled = !view.globalScope.controlGroupNameEnabled
        }
    }
}
