import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import kestrune 1.0
import Quorvel.Components 2.0

// The developer's set-up of the emulated expansion cards: for the chosen slot, the kind of card
// to plug and, on a MADI card, the stage rack behind it with the card of each rack slot.
View {
    id: view

    property int selectedSlot: 0
    property bool slotEmulated: false
    readonly property var cardKinds: [
        { "name": "Empty", "value": Port.Empty, "rackDevice": false },
        { "name": "AMM", "value": Port.Automixer, "rackDevice": false },
        { "name": "Madi", "value": Port.Madi, "rackDevice": true },
        { "name": "MadiCat5", "value": Port.MadiCat5, "rackDevice": true },
        { "name": "LineIn", "value": Port.LineIn, "rackDevice": false },
        { "name": "LineOut", "value": Port.LineOut, "rackDevice": false },
        { "name": "Aes", "value": Port.Aes, "rackDevice": false },
        { "name": "Hydra", "value": Port.Hydra, "rackDevice": false },
        { "name": "Aviom", "value": Port.Aviom, "rackDevice": false },
        { "name": "Dante", "value": Port.Dante, "rackDevice": false },
        { "name": "Dante 6496", "value": Port.Dante6496, "rackDevice": false },
        { "name": "SoundGrid", "value": Port.SoundGrid, "rackDevice": false },
        { "name": "MicIn", "value": Port.MicIn, "rackDevice": false },
        { "name": "EXO ME", "value": Port.DurivEvuduMe, "rackDevice": false },
        { "name": "EXO V2424", "value": Port.V2424, "rackDevice": false },
        { "name": "EXO RAZID", "value": Port.Razid, "rackDevice": false },
        { "name": "AVB", "value": Port.Avb, "rackDevice": false }
    ]
    readonly property var rackKinds: [
        { "name": "Empty", "value": DeviceType.None, "vertical": true },
        { "name": "StageboxK6", "value": DeviceType.StageboxK6, "vertical": true },
        { "name": "StageboxK3", "value": DeviceType.StageboxK3, "vertical": true },
        { "name": "StageboxK1", "value": DeviceType.StageboxK1, "vertical": false },
        { "name": "StageboxK2", "value": DeviceType.StageboxK2, "vertical": true },
        { "name": "StageboxK4", "value": DeviceType.StageboxK4, "vertical": false },
        { "name": "StageboxK5", "value": DeviceType.StageboxK5, "vertical": false }
    ]
    property int cardKindIndex: 0
    property int rackKindIndex: -1
    readonly property var chosenCardKind: cardKindIndex >= 0 ? cardKinds[cardKindIndex] : null
    readonly property bool rackEnabled: chosenCardKind !== null && chosenCardKind.rackDevice
    readonly property bool verticalRack: rackKindIndex >= 0 && rackKinds[rackKindIndex].vertical

    function readEmulation() {
        slotEmulated = exoController.emulationEnabled(selectedSlot);
    }

    function chooseRack(index) {
        rackKindIndex = index;
        exoController.rackType = index >= 0 ? rackKinds[index].value : DeviceType.None;
    }

    title: qsTr("EXO Setup") + phrase.isTranslatable
    titleColor: colors.automixMenu

    onSelectedSlotChanged: readEmulation()
    Component.onCompleted: {
        readEmulation();
        // The rack chosen before this view was opened stays chosen.
        for (var i = 0; i < rackKinds.length; ++i) {
            if (rackKinds[i].value === exoController.rackType && exoController.rackType !== DeviceType.None)
                rackKindIndex = i;
        }
    }

    Connections {
        target: exoController
        function onEmulationEnabledChanged() {
            view.readEmulation();
        }
    }

    Row {
        id: controls
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: metrics.stripMargin
        spacing: metrics.stripMargin

        Column {
            spacing: metrics.stripMargin

            Repeater {
                model: 2

                ColorButton {
                    objectName: "slotButton" + index
                    width: metrics.stripWidth
                    height: metrics.stripWidth
                    text: qsTr("EXO %1").arg(index + 1) + phrase.isTranslatable
                    iconSource: "qrc:/img/routing/EXO"
                    color: view.selectedSlot === index ? colors.darkGreen : colors.lightGrey
                    onClicked: view.selectedSlot = index
                }
            }
        }

        ChoiceList {
            objectName: "cardTypeList"
            header: qsTr("Card Type") + phrase.isTranslatable
            entries: view.cardKinds
            currentIndex: view.cardKindIndex
            onChosen: view.cardKindIndex = index
        }

        ChoiceList {
            objectName: "rackTypeList"
            header: qsTr("Rack Type") + phrase.isTranslatable
            entries: view.rackKinds
            currentIndex: view.rackKindIndex
            enabled: view.rackEnabled
            opacity: enabled ? 1.0 : 0.5
            onChosen: view.chooseRack(index)
        }

        Column {
            spacing: metrics.stripMargin

            ColorButton {
                objectName: "updateSlotButton"
                width: metrics.stripWidth
                height: metrics.stripWidth
                text: qsTr("Update Slot setup") + phrase.isTranslatable
                iconSource: "qrc:/img/common/save"
                color: colors.automixMenu
                onClicked: exoController.connectExoCard(view.selectedSlot, view.chosenCardKind ? view.chosenCardKind.value
                                                                                               : Port.Empty)
            }

            ColorButton {
                objectName: "emulationButton"
                width: metrics.stripWidth
                height: metrics.stripWidth
                text: qsTr("Emulation") + phrase.isTranslatable
                iconSource: view.slotEmulated ? "qrc:/img/common/checkmark" : "qrc:/img/common/cross"
                color: view.slotEmulated ? colors.prefsMenu : colors.lightGrey
                onClicked: exoController.setEmulationEnabled(view.selectedSlot, !view.slotEmulated)
            }
        }
    }

    // The rack's card slots, drawn the way the rack stands.
    Item {
        objectName: "rackSlots"
        anchors.left: controls.right
        anchors.leftMargin: metrics.stripMargin
        anchors.top: parent.top
        width: metrics.stripWidth * (view.verticalRack ? 3 : 5)
        height: rackColumn.height

        Column {
            id: rackColumn
            objectName: "rackColumn"
            width: parent.width
            rotation: view.verticalRack ? -90 : 0
            transform: Translate { y: view.verticalRack ? metrics.stripWidth * 3 : 0 }
            spacing: metrics.marginSmall

            Repeater {
                objectName: "rackRows"
                model: exoController.rackModel

                Row {
                    id: rackRow
                    objectName: "rackRow"
                    readonly property var rowModel: model
                    height: 40
                    spacing: metrics.marginMedium

                    Rectangle {
                        objectName: "cardNumberBox"
                        width: 40
                        height: 40
                        radius: 8
                        color: colors.menuBg
                        rotation: view.verticalRack ? 90 : 0

                        CommonText {
                            objectName: "cardNumber"
                            anchors.centerIn: parent
                            color: "#ffffff"
                            text: String(model.cardNumber) + phrase.isTranslatable
                        }
                    }

                    Controls.ComboBox {
                        objectName: "cardOptions"
                        width: metrics.stripWidth * 2
                        height: 40
                        model: cardOptions
                        textRole: "name"
                        enabled: hasCardOptions
                        onActivated: rackRow.rowModel.selectedCardIndex = index
                        // Opens at the card chosen before: the row names its card, the options
                        // are searched for that name.
                        onCountChanged: showChosenCard()
                        Component.onCompleted: showChosenCard()

                        function showChosenCard() {
                            currentIndex = Math.max(0, find(rackRow.rowModel.cardName));
                        }
                    }
                }
            }
        }
    }

    // A titled list of named entries, one of which may be chosen. A list longer than a dozen
    // entries runs on in a second column: the card kinds would reach past the screen's foot.
    component ChoiceList: Column {
        id: list

        readonly property int maximumRows: 12
        readonly property real entryWidth: metrics.stripWidth * 2
        property string header
        property var entries: []
        property int currentIndex: -1

        signal chosen(int index)

        spacing: metrics.marginSmall

        CommonText {
            font.pixelSize: metrics.fontSizeMedium
            text: list.header
        }

        Grid {
            flow: Grid.TopToBottom
            rows: Math.min(list.entries.length, list.maximumRows)
            spacing: metrics.marginSmall

            Repeater {
                model: list.entries

                Rectangle {
                    objectName: list.objectName + "Entry"
                    readonly property string entryName: modelData.name
                    width: list.entryWidth
                    height: metrics.menuItemSize / 2
                    radius: metrics.marginSmall
                    color: index === list.currentIndex ? colors.menuButtonOn : colors.menuBg

                    CommonText {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        anchors.leftMargin: metrics.marginMedium
                        text: modelData.name + phrase.isTranslatable
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: list.chosen(index)
                    }
                }
            }
        }
    }
}
