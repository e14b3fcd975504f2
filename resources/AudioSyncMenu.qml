import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// The console's clock: the source the engine syncs to, with the rates it measures on each
// input, and the engine's sample rate, changed only after a confirmation.
View {
    id: view

    readonly property QtObject preferences: uiModel.session.preferences
    readonly property bool developerMode: consoleStatus.inDeveloperMode
    readonly property real entryWidth: metrics.stripWidth * 4 - 2 * metrics.marginLarge
    // Within this distance of 48 kHz a 96 kHz SMUX port measures half its rate.
    readonly property real smuxTolerance: 50
    // Below this the input carries no clock.
    readonly property real noClockRate: 1000

    function clockSourceName(source) {
        switch (source) {
        case 1:
            return qsTr("Word Clock") + phrase.isTranslatable;
        case 2:
            return qsTr("Local AES/EBU") + phrase.isTranslatable;
        case 3:
            return qsTr("EXO 1") + phrase.isTranslatable;
        case 4:
            return qsTr("EXO 2") + phrase.isTranslatable;
        default:
            return qsTr("Internal Crystal") + phrase.isTranslatable;
        }
    }

    function sourceColor(source) {
        return preferences.syncSource === source ? colors.audioSyncMenu : colors.lightGrey;
    }

    function isMadi(port) {
        return port.portDeviceType === Port.Madi || port.portDeviceType === Port.MadiCat5;
    }

    // The measured rate of an expansion port, as its transmit mode carries it.
    function portRateText(port, rate) {
        if (rate <= noClockRate)
            return "";
        if (isMadi(port) && port.madiTransmitMode === Port.Madi96HighSpeed)
            return rate + "Hz (HS)";
        if (isMadi(port) && port.madiTransmitMode === Port.Madi96SMUX) {
            if (Math.abs(rate - 48000) <= smuxTolerance)
                rate = rate * 2;
            return rate + "Hz (SMUX)";
        }
        return rate + "Hz";
    }

    // The clock of the card behind a port, for developers.
    function cardClockText(card) {
        if (!card || !card.connected)
            return qsTr("Disconnected") + phrase.isTranslatable;
        var clock;
        switch (card.syncSource) {
        case ExoCard.FreeRun48K:
            clock = "Free Run";
            break;
        case ExoCard.WordClock:
            clock = "Word Clock";
            break;
        case ExoCard.SyncToHost:
            clock = "Host";
            break;
        default:
            clock = "Self";
        }
        return (card.autoSwitchSyncSource ? qsTr("Auto sync to ") : qsTr("Fixed to ")) + phrase.isTranslatable + clock;
    }

    function portSubText(port, card) {
        var rate = port.number === 1 ? engineStatus.exo1SampleRate : engineStatus.exo2SampleRate;
        var text = portRateText(port, rate);
        if (developerMode)
            text += "\n" + cardClockText(card);
        return text;
    }

    function askForSampleRate(rate) {
        viewStack.openView(sampleRateConfirmation, qsTr("Confirm Change") + phrase.isTranslatable,
                           {"pendingRate": rate}, false);
    }

    title: qsTr("Audio Sync") + phrase.isTranslatable
    titleColor: colors.audioSyncMenu

    Component {
        id: sampleRateConfirmation

        ConfirmDialog {
            property int pendingRate: 0

            title: qsTr("Confirm Change") + phrase.isTranslatable
            text: qsTr("Clicks or interruption to audio may occur during sample rate change. Ensure outputs are muted first.")
                  + phrase.isTranslatable
            okText: qsTr("Change") + phrase.isTranslatable
            cancelText: qsTr("Cancel") + phrase.isTranslatable
            onOkClicked: view.preferences.sampleRate = pendingRate
        }
    }

    Column {
        x: metrics.stripWidth
        y: metrics.marginTop
        spacing: metrics.stripMargin * 2

        MenuHeader {
            objectName: "clockSourceHeader"
            width: view.entryWidth * 2
            text: qsTr("Audio Clock Source") + phrase.isTranslatable
            subText: qsTr("Using %1\nCurrent sample rate: %2Hz").arg(view.clockSourceName(engineStatus.currentSyncSource))
                     .arg(engineStatus.masterSampleRate) + phrase.isTranslatable
            subTextMaxLineCount: 2
        }

        Grid {
            objectName: "clockSourceGrid"
            rows: 3
            flow: Grid.TopToBottom
            spacing: metrics.stripMargin * 2

            MenuItem {
                objectName: "internalCrystalEntry"
                width: view.entryWidth
                text: qsTr("Internal Crystal") + phrase.isTranslatable
                subText: view.preferences.sampleRate === Preferences.SampleRate96kHz ? "96000Hz" : "48000Hz"
                icon: "img/common/clock"
                iconColor: view.sourceColor(Preferences.SyncSourceInternal)
                onClicked: view.preferences.syncSource = Preferences.SyncSourceInternal
            }

            MenuItem {
                objectName: "wordClockEntry"
                width: view.entryWidth
                text: qsTr("Word Clock Input") + phrase.isTranslatable
                subText: engineStatus.wordClockSampleRate > view.noClockRate
                         ? engineStatus.wordClockSampleRate + "Hz"
                         : qsTr("Bottom BNC on rear panel") + phrase.isTranslatable
                icon: "img/audiosync/bnc"
                iconColor: view.sourceColor(Preferences.SyncSourceWordClock)
                onClicked: view.preferences.syncSource = Preferences.SyncSourceWordClock
            }

            MenuItem {
                objectName: "localAesEntry"
                width: view.entryWidth
                text: qsTr("Local AES/EBU Input") + phrase.isTranslatable
                subText: engineStatus.localAesSampleRate > view.noClockRate ? engineStatus.localAesSampleRate + "Hz" : ""
                icon: "img/routing/XLR"
                iconColor: view.sourceColor(Preferences.SyncSourceLocalAes)
                onClicked: view.preferences.syncSource = Preferences.SyncSourceLocalAes
            }

            Repeater {
                model: exoController

                MenuItem {
                    readonly property QtObject port: model.modelData
                    readonly property QtObject card: exoController.exoCardFor(port)
                    readonly property int source: port.number === 1 ? Preferences.SyncSourceExo1
                                                                    : Preferences.SyncSourceExo2
                    objectName: "exoPortEntry" + index
                    width: view.entryWidth
                    text: port.name
                    subText: view.portSubText(port, card)
                    icon: "img/routing/EXO"
                    iconColor: view.sourceColor(source)
                    onClicked: view.preferences.syncSource = source
                }
            }
        }

        MenuHeader {
            objectName: "engineClockRateHeader"
            width: view.entryWidth * 2
            text: qsTr("Engine Clock Rate") + phrase.isTranslatable
        }

        Row {
            spacing: metrics.stripMargin * 2

            Repeater {
                model: [
                    { "rate": Preferences.SampleRate48kHz, "name": "48kHz" },
                    { "rate": Preferences.SampleRate96kHz, "name": "96kHz" }
                ]

                MenuItem {
                    readonly property bool selected: view.preferences.sampleRate === modelData.rate
                    objectName: "sampleRateEntry" + modelData.name
                    width: view.entryWidth
                    text: modelData.name
                    subText: selected ? qsTr("Selected sample rate") + phrase.isTranslatable : ""
                    icon: "img/mainmenu/audiosync"
                    iconColor: selected ? colors.audioSyncMenu : colors.lightGrey
                    onClicked: view.askForSampleRate(modelData.rate)
                }
            }
        }
    }
}
