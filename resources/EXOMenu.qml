import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// The two EXO slots side by side, each with the card in it and its firmware update.
View {
    id: menu

    readonly property var networkIdValidator: networkIds

    // Cards that drive external racks or networks want them disconnected before an update.
    function needsDisconnectedRacks(cardModel) {
        if (!cardModel)
            return false;
        var type = cardModel.exoCardType;
        return type === ExoCard.Madi || type === ExoCard.MadiCat5 || type === ExoCard.V2424
               || type === ExoCard.Dante || type === ExoCard.Dante6496;
    }

    function updateCard(port, cardModel) {
        if (needsDisconnectedRacks(cardModel)) {
            viewStack.openView(disconnectRacksDialog, qsTr("Disconnect all EXO racks") + phrase.isTranslatable,
                               { "port": port }, false);
            return;
        }
        exoController.updateCardFirmwareIfNeeded(port);
    }

    // The file browser of a manual update, not shown yet: folders and the images of the
    // microcontroller ("*.bin") or of the FPGA ("*.bit").
    function firmwareBrowserFor(port, fpga) {
        return firmwareBrowser.createObject(menu, {
            "port": port,
            "fpga": fpga,
            "nameFilters": [fpga ? "*.bit" : "*.bin"]
        });
    }

    function openFirmwareBrowser(port, fpga) {
        firmwareBrowserFor(port, fpga).open();
    }

    // The files accepted in the firmware browser; the first one goes to the card.
    function firmwareFilesAccepted(port, fpga, files) {
        if (!files || files.length === 0)
            return;
        if (fpga) {
            console.log("Update FPGA...");
            exoController.updateCardFpgaFirmwareTo(port, files[0]);
        } else {
            console.log("Update TIVA...");
            exoController.updateCardTivaFirmwareTo(port, files[0]);
        }
    }

    title: qsTr("EXO Slots") + phrase.isTranslatable
    titleColor: colors.exoMenu

    RegularExpressionValidator {
        id: networkIds
        regularExpression: /^[1-9]\d*$/
    }

    Row {
        objectName: "slotRow"
        anchors.top: parent.top
        anchors.topMargin: metrics.stripMargin
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: metrics.stripWidth

        Repeater {
            model: exoController

            EXOSlotDelegate {
                objectName: "exoSlot" + index
                port: modelData
                cardModel: exoController.exoCardFor(modelData)
                networkIdValidator: menu.networkIdValidator
                onUpdateClicked: menu.updateCard(port, cardModel)
                onUpdateCPUClicked: menu.openFirmwareBrowser(port, false)
                onUpdateFPGAClicked: menu.openFirmwareBrowser(port, true)
            }
        }
    }

    Component {
        id: disconnectRacksDialog

        ConfirmDialog {
            objectName: "disconnectRacksDialog"

            property var port: null

            title: qsTr("Disconnect all EXO racks") + phrase.isTranslatable
            text: qsTr("Please ensure that all external devices are disconnected from the EXO card before proceeding with the upgrade.")
                  + phrase.isTranslatable
            okText: qsTr("OK") + phrase.isTranslatable
            cancelText: qsTr("Cancel") + phrase.isTranslatable
            onOkClicked: exoController.updateCardFirmwareIfNeeded(port)
        }
    }

    Component {
        id: firmwareBrowser

        // Opens where the session dialogs open: at the session's file, or in the documents
        // folder for an untitled session.
        DesktopFileDialog {
            property var port: null
            property bool fpga: false

            title: qsTr("Select Firmware File") + phrase.isTranslatable
            selectExisting: true
            folder: sessionManager.untitledSession ? "" : sessionManager.sessionFileUrl
            onAccepted: {
                menu.firmwareFilesAccepted(port, fpga, [fileUrl]);
                destroy();
            }
            onRejected: destroy()
        }
    }
}
