import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// The preferences of the work surface: the fader mode, kept in the interface settings, and
// four switches kept in the session's preferences. Each entry shows its state in its icon.
View {
    id: view

    readonly property QtObject preferences: uiModel.session.preferences
    readonly property bool fadersProtected: settings.faderMode === ConsoleSettings.Protected
    readonly property real entryWidth: metrics.stripWidth * 4 - 2 * metrics.marginLarge

    function switchIcon(on) {
        return on ? "img/common/checkmark" : "img/common/cross";
    }

    function switchColor(on) {
        return on ? colors.prefsMenu : colors.lightGrey;
    }

    title: qsTr("Worksurface\nPreferences") + phrase.isTranslatable
    titleColor: colors.worksurfaceMenu

    Grid {
        objectName: "worksurfacePreferencesGrid"
        x: metrics.stripWidth
        y: metrics.marginTop
        columns: 2
        spacing: metrics.stripMargin * 2

        MenuItem {
            objectName: "faderModeEntry"
            width: view.entryWidth
            text: qsTr("Fader mode ") + (view.fadersProtected ? qsTr("(Protected)") : qsTr("(Free)"))
                  + phrase.isTranslatable
            subText: (view.fadersProtected ? qsTr("Press to change the fader mode to Free")
                                           : qsTr("Press to change the fader mode to Protected"))
                     + phrase.isTranslatable
            icon: view.fadersProtected ? "img/common/padlock-closed" : "img/common/padlock-open"
            iconColor: view.switchColor(view.fadersProtected)
            onClicked: settings.faderMode = view.fadersProtected ? ConsoleSettings.Free : ConsoleSettings.Protected
        }

        MenuItem {
            objectName: "auxesToFadersEntry"
            width: view.entryWidth
            text: qsTr("Aux sends on faders") + phrase.isTranslatable
            subText: qsTr("Touching an aux send assigns the whole row of sends to the faders") + phrase.isTranslatable
            icon: view.switchIcon(view.preferences.auxesToFadersEnabled)
            iconColor: view.switchColor(view.preferences.auxesToFadersEnabled)
            onClicked: view.preferences.auxesToFadersEnabled = !view.preferences.auxesToFadersEnabled
        }

        MenuItem {
            objectName: "disableSnapshotButtonsEntry"
            width: view.entryWidth
            text: qsTr("Disable snapshot buttons") + phrase.isTranslatable
            subText: qsTr("Prevents 'Previous Snapshot' and 'Next Snapshot' hardware buttons from having any effect")
                     + phrase.isTranslatable
            icon: view.switchIcon(view.preferences.disableSnapshotButtons)
            iconColor: view.switchColor(view.preferences.disableSnapshotButtons)
            onClicked: view.preferences.disableSnapshotButtons = !view.preferences.disableSnapshotButtons
        }

        MenuItem {
            objectName: "automixerWeightsOnFadersEntry"
            width: view.entryWidth
            text: qsTr("AMM weights on faders") + phrase.isTranslatable
            subText: qsTr("Touching an amm channel block assigns the whole row of amm weights to the faders")
                     + phrase.isTranslatable
            icon: view.switchIcon(view.preferences.automixerWeightsOnFaders)
            iconColor: view.switchColor(view.preferences.automixerWeightsOnFaders)
            onClicked: view.preferences.automixerWeightsOnFaders = !view.preferences.automixerWeightsOnFaders
        }

        MenuItem {
            objectName: "disableMasterMuteButtonEntry"
            width: view.entryWidth
            text: qsTr("Disable master mute button") + phrase.isTranslatable
            subText: qsTr("Prevents master mute button (above master fader) from having any effect")
                     + phrase.isTranslatable
            icon: view.switchIcon(view.preferences.disableMasterMuteButton)
            iconColor: view.switchColor(view.preferences.disableMasterMuteButton)
            onClicked: view.preferences.disableMasterMuteButton = !view.preferences.disableMasterMuteButton
        }
    }
}
