import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// Preferences of the scene itself: layer animation, the screen of a control-group spill and
// the double tap on an EQ band.
View {
    id: view

    readonly property QtObject preferences: uiModel.session.preferences
    readonly property real entryWidth: metrics.stripWidth * 4 - 2 * metrics.marginLarge

    title: qsTr("UI Preferences") + phrase.isTranslatable
    titleColor: colors.prefsMenu

    Component {
        id: screenSelection

        ScreenSelectionDialog {
            selectedScreen: view.preferences.cgSpillPosition
            onScreenSelected: view.preferences.cgSpillPosition = screen
        }
    }

    Grid {
        x: metrics.stripWidth
        y: metrics.marginTop
        columns: 2
        spacing: metrics.stripMargin * 2

        PreferenceSwitchItem {
            objectName: "animateLayerChangeEntry"
            width: view.entryWidth
            text: qsTr("Animate layer change") + phrase.isTranslatable
            subText: qsTr("Navigating layers up/down animates the layer change") + phrase.isTranslatable
            on: view.preferences.animateLayerChange
            onClicked: view.preferences.animateLayerChange = !view.preferences.animateLayerChange
        }

        MenuItem {
            objectName: "cgSpillScreenEntry"
            width: view.entryWidth
            text: qsTr("Control Group Spill Screen") + phrase.isTranslatable
            icon: "img/common/spill"
            iconColor: colors.prefsMenu
            onClicked: viewStack.openView(screenSelection, qsTr("Screen Selection") + phrase.isTranslatable, {}, false)
        }

        PreferenceSwitchItem {
            objectName: "doubleTapFlattensEqBandEntry"
            width: view.entryWidth
            text: qsTr("Double tap flattens EQ band") + phrase.isTranslatable
            subText: qsTr("When double tapping on the EQ band the band gain will reset to 0dB") + phrase.isTranslatable
            on: view.preferences.doubleTapFlattensEqBand
            onClicked: view.preferences.doubleTapFlattensEqBand = !view.preferences.doubleTapFlattensEqBand
        }
    }
}
