import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// What a general-purpose input pulse fires: a snapshot by number, the next or the previous one.
View {
    id: view

    readonly property QtObject preferences: uiModel.session.preferences
    readonly property int trigger: preferences.gpiSnapshotTrigger
    readonly property bool numberSet: trigger !== GpioSnapshotTrigger.GpiNone
                                      && trigger !== GpioSnapshotTrigger.GpiFireNext
                                      && trigger !== GpioSnapshotTrigger.GpiFirePrevious
    readonly property real entryWidth: metrics.stripWidth * 4 - 2 * metrics.marginLarge

    // The dialog's text; anything that is not a snapshot number leaves the trigger alone.
    function snapshotNumberEntered(input) {
        var number = parseInt(input, 10);
        if (number > 0)
            preferences.gpiSnapshotTrigger = number;
    }

    function toggle(value) {
        preferences.gpiSnapshotTrigger = trigger === value ? GpioSnapshotTrigger.GpiNone : value;
    }

    title: qsTr("GPI Preferences") + phrase.isTranslatable
    titleColor: colors.gpioMenu

    Component {
        id: snapshotNumberDialog

        InputDialog {
            horizontalAlignment: TextInput.AlignHCenter
            maximumLength: 4
            inputValidator: IntValidator { bottom: 1; top: 999 }
            onOkClicked: view.snapshotNumberEntered(input)
        }
    }

    Column {
        x: metrics.stripWidth
        y: metrics.marginTop
        spacing: metrics.stripMargin * 2

        PreferenceSwitchItem {
            objectName: "snapshotNumberEntry"
            width: view.entryWidth
            text: qsTr("Snapshot number") + (view.numberSet ? ": " + view.trigger : "") + phrase.isTranslatable
            subText: qsTr("GPI activation will trigger snapshot with given number") + phrase.isTranslatable
            on: view.numberSet
            onClicked: {
                if (view.numberSet)
                    view.preferences.gpiSnapshotTrigger = GpioSnapshotTrigger.GpiNone;
                else
                    viewStack.openView(snapshotNumberDialog, qsTr("Snapshot Number") + phrase.isTranslatable,
                                       {"title": qsTr("Snapshot Number") + phrase.isTranslatable}, false);
            }
        }

        PreferenceSwitchItem {
            objectName: "nextSnapshotEntry"
            width: view.entryWidth
            text: qsTr("Next snapshot") + phrase.isTranslatable
            subText: qsTr("GPI activation will fire next snapshot") + phrase.isTranslatable
            on: view.trigger === GpioSnapshotTrigger.GpiFireNext
            onClicked: view.toggle(GpioSnapshotTrigger.GpiFireNext)
        }

        PreferenceSwitchItem {
            objectName: "previousSnapshotEntry"
            width: view.entryWidth
            text: qsTr("Previous snapshot") + phrase.isTranslatable
            subText: qsTr("GPI activation will trigger previous snapshot") + phrase.isTranslatable
            on: view.trigger === GpioSnapshotTrigger.GpiFirePrevious
            onClicked: view.toggle(GpioSnapshotTrigger.GpiFirePrevious)
        }
    }
}
