import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// What recalling the current snapshot sends on the general-purpose output.
View {
    id: view

    readonly property QtObject snapshot: uiModel.session.currentSnapshot || null
    // Compared by number: the stored behaviour may come as a plain number.
    readonly property int behaviour: snapshot ? Number(snapshot.gpoSnapshotBehaviour) : GpioSnapshotTrigger.GpoNone
    readonly property real entryWidth: metrics.stripWidth * 4 - 2 * metrics.marginLarge

    function toggle(value) {
        if (snapshot)
            snapshot.gpoSnapshotBehaviour = behaviour === value ? GpioSnapshotTrigger.GpoNone : value;
    }

    title: qsTr("GPO Setup") + phrase.isTranslatable
    titleColor: colors.gpioMenu

    Column {
        x: metrics.stripWidth
        y: metrics.marginTop
        spacing: metrics.stripMargin * 2

        PreferenceSwitchItem {
            objectName: "sendGpoOnEntry"
            width: view.entryWidth
            text: qsTr("Send GPO ON") + phrase.isTranslatable
            subText: qsTr("Firing snapshot will send GPO On signal") + phrase.isTranslatable
            on: view.behaviour === GpioSnapshotTrigger.GpoOn
            onClicked: view.toggle(GpioSnapshotTrigger.GpoOn)
        }

        PreferenceSwitchItem {
            objectName: "sendGpoOffEntry"
            width: view.entryWidth
            text: qsTr("Send GPO Off") + phrase.isTranslatable
            subText: qsTr("Firing snapshot will send GPO Off signal") + phrase.isTranslatable
            on: view.behaviour === GpioSnapshotTrigger.GpoOff
            onClicked: view.toggle(GpioSnapshotTrigger.GpoOff)
        }
    }
}
