import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// How soloing behaves: whether it selects the channel or assigns an aux's sends, and what the
// solo button of a control group does to its members.
View {
    id: view

    readonly property QtObject preferences: uiModel.session.preferences
    readonly property bool members: preferences.soloSoloesCgMembers
    readonly property bool spill: preferences.soloOpensCgSpill
    readonly property real entryWidth: metrics.stripWidth * 4 - 2 * metrics.marginLarge

    // The spill value goes first, so that a listener never sees both off on the way.
    function setControlGroupSolo(soloMembers, openSpill) {
        preferences.soloOpensCgSpill = openSpill;
        preferences.soloSoloesCgMembers = soloMembers;
    }

    title: qsTr("Solo Preferences") + phrase.isTranslatable
    titleColor: colors.prefsMenu

    Column {
        x: metrics.stripWidth
        y: metrics.marginTop
        spacing: metrics.stripMargin * 2

        Row {
            spacing: metrics.stripMargin * 2

            PreferenceSwitchItem {
                objectName: "soloSelectsChannelEntry"
                width: view.entryWidth
                text: qsTr("Solo selects channel") + phrase.isTranslatable
                subText: qsTr("Soloing a channel selects it") + phrase.isTranslatable
                on: view.preferences.soloSelectsChannel
                onClicked: view.preferences.soloSelectsChannel = !view.preferences.soloSelectsChannel
            }

            PreferenceSwitchItem {
                objectName: "soloAssignsAuxesEntry"
                width: view.entryWidth
                text: qsTr("Solo assigns Auxes") + phrase.isTranslatable
                subText: qsTr("Soloing an Aux channel assigns the whole row of sends for the soloed Aux to the faders or the rotaries")
                         + phrase.isTranslatable
                on: view.preferences.soloAssignsAuxesToFaders
                onClicked: {
                    clearSelectedChannelBlock();
                    view.preferences.soloAssignsAuxesToFaders = !view.preferences.soloAssignsAuxesToFaders;
                }
            }
        }

        MenuHeader {
            objectName: "controlGroupSoloHeader"
            width: view.entryWidth * 2
            text: "Control Group Solo Button Control"
        }

        Grid {
            columns: 2
            spacing: metrics.stripMargin * 2

            PreferenceSwitchItem {
                objectName: "soloMembersEntry"
                width: view.entryWidth
                text: qsTr("Solo members") + phrase.isTranslatable
                subText: qsTr("Soloing a Control Group soloes the members") + phrase.isTranslatable
                on: view.members && !view.spill
                onClicked: view.setControlGroupSolo(true, false)
            }

            PreferenceSwitchItem {
                objectName: "openSpillEntry"
                width: view.entryWidth
                text: qsTr("Open Spill") + phrase.isTranslatable
                subText: qsTr("Soloing a Control Group spills the members") + phrase.isTranslatable
                on: view.spill && !view.members
                onClicked: view.setControlGroupSolo(false, true)
            }

            PreferenceSwitchItem {
                objectName: "soloAndSpillMembersEntry"
                width: view.entryWidth
                text: qsTr("Solo & Spill Members") + phrase.isTranslatable
                subText: qsTr("Soloing a Control Group soloes and spills the members") + phrase.isTranslatable
                on: view.members && view.spill
                onClicked: view.setControlGroupSolo(true, true)
            }
        }
    }
}
