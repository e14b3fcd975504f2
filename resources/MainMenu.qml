import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// The main menu of the top bar: the session preferences, the audio clock, the expansion-card
// slots and the plug-ins. The slots entry warns while a stage rack behind a card updates.
View {
    id: view

    readonly property real entryWidth: metrics.stripWidth * 4 - 2 * metrics.marginLarge
    readonly property bool rackUpdating: exoController.rackUpdating

    function openMenu(file, menuTitle) {
        viewStack.openView(file, menuTitle, {}, false);
    }

    title: qsTr("Menu") + phrase.isTranslatable
    titleColor: colors.systemMenu

    Grid {
        objectName: "mainMenuGrid"
        x: metrics.stripWidth
        y: metrics.marginTop
        columns: 2
        flow: Grid.LeftToRight
        spacing: metrics.stripMargin * 2

        MenuItem {
            objectName: "sessionPreferencesEntry"
            width: view.entryWidth
            text: qsTr("Session Preferences") + phrase.isTranslatable
            icon: "img/mainmenu/diagnostics"
            iconColor: colors.prefsMenu
            onClicked: view.openMenu("SessionPreferencesMenu.qml", qsTr("Session Preferences") + phrase.isTranslatable)
        }

        MenuItem {
            objectName: "audioSyncEntry"
            width: view.entryWidth
            text: qsTr("Audio Sync") + phrase.isTranslatable
            icon: "img/mainmenu/audiosync"
            iconColor: colors.audioSyncMenu
            onClicked: view.openMenu("AudioSyncMenu.qml", qsTr("Audio Sync") + phrase.isTranslatable)
        }

        MenuItem {
            id: exoSlotsEntry
            objectName: "exoSlotsEntry"
            width: view.entryWidth
            text: qsTr("EXO Slots") + phrase.isTranslatable
            icon: view.rackUpdating ? "img/common/warning" : "img/routing/EXO"
            iconColor: colors.exoMenu
            enabled: consoleStatus.isConsole || consoleStatus.inDeveloperMode
            onClicked: view.openMenu("EXOMenu.qml", qsTr("EXO Slots") + phrase.isTranslatable)
        }

        MenuItem {
            objectName: "loggingEntry"
            width: view.entryWidth
            text: "Logging"
            icon: "img/mainmenu/logging"
            iconColor: colors.diagnosticsMenu
            visible: consoleStatus.inDeveloperMode
            onClicked: view.openMenu("LoggingMenu.qml", "Logging")
        }

        PluginMenuEntries {
            objectName: "pluginEntries"
            width: view.entryWidth
        }
    }

    // The menu's own warning while a rack updates.
    Image {
        objectName: "rackUpdateWarning"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: metrics.marginLarge
        source: "img/common/warning"
        visible: view.rackUpdating
    }
}
