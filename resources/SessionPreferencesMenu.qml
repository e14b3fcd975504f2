import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0
import Kestrune.Ranges 1.0

// The preferences of the open session: the menus of the meter, solo, interface, GPI and
// work-surface preferences, the master fader assignment, two switches and the three
// brightness levels on the side rotaries.
View {
    id: view

    readonly property QtObject preferences: uiModel.session.preferences
    readonly property QtObject tapTempo: uiModel.session.globalTapTempoControl || null
    readonly property QtObject masterFaderChannel: preferences.masterFaderChannel
    readonly property bool isActive: viewStatus === ViewStatus.Active
    readonly property real entryWidth: metrics.stripWidth * 4 - 2 * metrics.marginLarge

    function openMenu(file, menuTitle) {
        viewStack.openView(file, menuTitle, {}, false);
    }

    // Exactly one picked channel becomes the master fader channel.
    function masterFaderPicked(channels) {
        if (channels && channels.length === 1)
            preferences.masterFaderChannel = channels[0];
    }

    function pickMasterFader() {
        var picker = openChannelPicker(masterFaderChannel ? [masterFaderChannel] : [], [], [], null, true, 1, "");
        if (picker)
            picker.selectionDone.connect(masterFaderPicked);
    }

    title: qsTr("Session Preferences") + phrase.isTranslatable
    titleColor: colors.prefsMenu

    Grid {
        objectName: "sessionPreferencesGrid"
        x: metrics.stripWidth
        y: metrics.marginTop
        columns: 2
        flow: Grid.LeftToRight
        spacing: metrics.stripMargin * 2

        MenuItem {
            objectName: "meterPreferencesEntry"
            width: view.entryWidth
            text: qsTr("Meter Preferences") + phrase.isTranslatable
            subText: qsTr("Attack, Release, Peak Hold") + phrase.isTranslatable
            icon: "img/mainmenu/meters"
            iconColor: colors.prefsMenu
            onClicked: view.openMenu("MeterPreferencesMenu.qml", qsTr("Meter Preferences") + phrase.isTranslatable)
        }

        MenuItem {
            objectName: "masterFaderEntry"
            width: view.entryWidth
            text: (view.masterFaderChannel ? qsTr("Re-assign master fader") : qsTr("Assign master fader"))
                  + phrase.isTranslatable
            subText: (view.masterFaderChannel ? qsTr("Currently assigned to: %1").arg(view.masterFaderChannel.name)
                                              : qsTr("Currently unassigned")) + phrase.isTranslatable
            icon: "img/common/fader"
            iconColor: view.masterFaderChannel ? colors.channelColor(view.masterFaderChannel.type) : colors.lightGrey
            onClicked: view.pickMasterFader()
        }

        MenuItem {
            objectName: "soloPreferencesEntry"
            width: view.entryWidth
            text: qsTr("Solo preferences") + phrase.isTranslatable
            icon: "img/common/headphones"
            iconColor: colors.prefsMenu
            onClicked: view.openMenu("SoloPreferencesMenu.qml", qsTr("Solo Preferences") + phrase.isTranslatable)
        }

        MenuItem {
            objectName: "uiPreferencesEntry"
            width: view.entryWidth
            text: qsTr("UI preferences") + phrase.isTranslatable
            icon: "img/mainmenu/screen"
            iconColor: colors.prefsMenu
            onClicked: view.openMenu("UIPreferencesMenu.qml", qsTr("UI Preferences") + phrase.isTranslatable)
        }

        MenuItem {
            objectName: "gpiPreferencesEntry"
            width: view.entryWidth
            text: qsTr("GPI preferences") + phrase.isTranslatable
            icon: "img/gpio/gpi"
            iconColor: colors.gpioMenu
            onClicked: view.openMenu("GPIPreferencesMenu.qml", qsTr("GPI Preferences") + phrase.isTranslatable)
        }

        MenuItem {
            objectName: "worksurfacePreferencesEntry"
            width: view.entryWidth
            text: qsTr("Worksurface preferences") + phrase.isTranslatable
            icon: "img/mainmenu/worksurface"
            iconColor: colors.worksurfaceMenu
            onClicked: view.openMenu("WorksurfacePreferences.qml",
                                     qsTr("Worksurface Preferences") + phrase.isTranslatable)
        }
    }

    // The switches, filled column by column in the lower half.
    Grid {
        objectName: "sessionSwitchesGrid"
        x: metrics.stripWidth
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: parent.height / 4
        rows: 1
        flow: Grid.TopToBottom
        spacing: metrics.stripMargin * 2

        PreferenceSwitchItem {
            objectName: "globalTapTempoEntry"
            width: view.entryWidth
            text: qsTr("Global tap tempo") + phrase.isTranslatable
            subText: qsTr("6th Master Rotary controls global tap tempo") + phrase.isTranslatable
            on: view.tapTempo ? view.tapTempo.enabled : false
            enabled: view.tapTempo !== null
            onClicked: view.tapTempo.enabled = !view.tapTempo.enabled
        }

        PreferenceSwitchItem {
            objectName: "automaticRackUpdateEntry"
            width: view.entryWidth
            text: qsTr("Automatic rack update") + phrase.isTranslatable
            subText: qsTr("Update V2424 racks automatically on discovery") + phrase.isTranslatable
            on: settings.automaticV2424RackUpdate
            onClicked: settings.automaticV2424RackUpdate = !settings.automaticV2424RackUpdate
        }
    }

    RotaryControlColumn {
        objectName: "brightnessRotaries"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        numberOfIndicators: 3
        rotaryIndicator1: screenIndicator
        rotaryIndicator2: surfaceIndicator
        rotaryIndicator3: lightBarIndicator
    }

    Component {
        id: screenIndicator
        BrightnessIndicator {
            objectName: "screenBacklightRotary"
            active: view.isActive
            primaryHintText: qsTr("Screen Backlight") + phrase.isTranslatable
            level: view.preferences.screenBrightness
            onPrimaryControlChanged: view.preferences.screenBrightness = level + valueChange
        }
    }

    Component {
        id: surfaceIndicator
        BrightnessIndicator {
            objectName: "surfaceLedsRotary"
            active: view.isActive
            primaryHintText: qsTr("Surface LEDs") + phrase.isTranslatable
            level: view.preferences.surfaceBrightness
            onPrimaryControlChanged: view.preferences.surfaceBrightness = level + valueChange
        }
    }

    Component {
        id: lightBarIndicator
        BrightnessIndicator {
            objectName: "lightBarRotary"
            active: view.isActive
            primaryHintText: qsTr("Light Bar") + phrase.isTranslatable
            level: view.preferences.overBridgeBrightness
            onPrimaryControlChanged: view.preferences.overBridgeBrightness = level + valueChange
        }
    }
}
