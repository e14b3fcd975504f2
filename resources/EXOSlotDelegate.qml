import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// The tile of one EXO slot: the card drawn as a board with its name, versions and, for a
// developer, its clocking state; below it the card's own settings and the firmware update.
Item {
    id: slot

    property var cardModel: null
    property var port: null
    // Accepts network ids for Hydra and Optocore cards (given by the menu).
    property var networkIdValidator: null

    readonly property bool hasCard: cardModel !== null && cardModel !== undefined
    readonly property bool connected: hasCard && cardModel.connected
    readonly property bool developer: consoleStatus.inDeveloperMode
    readonly property bool updating: hasCard && (cardModel.updating || cardModel.rackUpdating)
    readonly property int cardType: hasCard ? cardModel.exoCardType : ExoCard.None
    readonly property bool madiCard: cardType === ExoCard.Madi || cardType === ExoCard.MadiCat5
    property bool showManualUpdate: false
    property bool madiPortBSelected: false

    signal updateClicked()
    signal updateCPUClicked()
    signal updateFPGAClicked()

    function srcStateText() {
        if (!hasCard || !cardModel.autoSRCEnabled)
            return qsTr("Off") + phrase.isTranslatable;
        var direction = cardModel.srcDirection === ExoCard.Up ? qsTr("Up")
                      : cardModel.srcDirection === ExoCard.Down ? qsTr("Down") : qsTr("Idle");
        return qsTr("Auto / %1").arg(direction) + phrase.isTranslatable;
    }

    function updateItemText() {
        if (connected)
            return (cardModel.updateRequired ? qsTr("Update EXO card") : qsTr("Up-to-date")) + phrase.isTranslatable;
        return (updating ? qsTr("Updating") : qsTr("Disconnected")) + phrase.isTranslatable;
    }

    // A network id from the text-input dialog; one outside 0..255 is dropped.
    function applyNetworkId(text) {
        var id = parseInt(text, 10);
        if (!hasCard || isNaN(id) || id > 255 || id < 0)
            return;
        cardModel.networkId = id;
    }

    function openNetworkIdDialog() {
        viewStack.openView(networkIdDialog, qsTr("Set ID") + phrase.isTranslatable, {
            "text": qsTr("Enter new Network ID") + phrase.isTranslatable,
            "inputText": String(cardModel.networkId)
        }, false);
    }

    function openRazidDetails() {
        viewStack.openView(razidDetails, qsTr("RAZID EXO Settings") + phrase.isTranslatable, {
            "serialNumber": cardModel.razidSerialNumber,
            "versionNumber": cardModel.razidVersionNumber,
            "dynamicAddress": cardModel.razidDynamicIpSetup.ipAddress,
            "dynamicSubnetMask": cardModel.razidDynamicIpSetup.subnetMask,
            "dynamicGateway": cardModel.razidDynamicIpSetup.gateway
        }, false);
    }

    width: metrics.stripWidth * 4
    height: board.height + information.height + updateColumn.height + metrics.marginLarge * 2

    Rectangle {
        id: board
        objectName: "cardBoard"
        width: parent.width
        height: width / 2.25
        radius: metrics.stripMargin
        border.width: 4
        border.color: colors.exoMenu
        color: slot.connected ? Qt.darker(colors.exoMenu, 1.5) : "transparent"

        CommonText {
            objectName: "fpgaDate"
            anchors.left: parent.left
            anchors.bottom: bar.top
            anchors.margins: metrics.marginMedium
            visible: slot.connected && slot.cardModel.fpgaDate !== ""
            font.pixelSize: metrics.fontSizeSmall
            text: visible ? "FPGA: " + slot.cardModel.fpgaDate : ""
        }

        Row {
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: metrics.marginMedium
            spacing: metrics.marginMedium
            visible: slot.developer && slot.connected && !slot.updating

            TextButton {
                objectName: "statusButton"
                width: Math.max(metrics.controlSizeLarge, implicitWidth)
                height: metrics.controlSizeMedium
                text: qsTr("Status") + phrase.isTranslatable
                onClicked: exoController.requestCardStatus(slot.port)
            }

            TextButton {
                objectName: "disconnectButton"
                width: Math.max(metrics.controlSizeLarge, implicitWidth)
                height: metrics.controlSizeMedium
                color: containsPress ? colors.darkRed : colors.red
                text: qsTr("Disconnect") + phrase.isTranslatable
                onClicked: exoController.disconnectCard(slot.port)
            }
        }

        Grid {
            objectName: "developerGrid"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: metrics.marginMedium
            width: 180
            columns: 2
            columnSpacing: metrics.marginSmall
            visible: slot.developer && slot.connected && !(slot.hasCard && slot.cardModel.updating)

            GridText { text: qsTr("Samplerate:") + phrase.isTranslatable }
            GridText { objectName: "samplerateValue"; text: slot.hasCard ? String(slot.cardModel.cardSamplerate) : "" }
            GridText { text: qsTr("Backplane:") + phrase.isTranslatable }
            GridText { objectName: "backplaneValue"; text: slot.hasCard ? slot.cardModel.backPlaneRateString : "" }
            GridText {
                visible: slot.hasCard && slot.cardModel.supportsSamplerateConversion
                text: qsTr("SRC State:") + phrase.isTranslatable
            }
            GridText {
                objectName: "srcStateValue"
                visible: slot.hasCard && slot.cardModel.supportsSamplerateConversion
                text: slot.srcStateText()
            }
            TextButton {
                objectName: "madiPortAButton"
                visible: slot.madiCard
                width: 80
                height: 24
                color: !slot.madiPortBSelected ? colors.menuButtonChecked : colors.menuButtonOff
                text: qsTr("Port A") + phrase.isTranslatable
                onClicked: slot.madiPortBSelected = false
            }
            TextButton {
                objectName: "madiPortBButton"
                visible: slot.madiCard
                width: 80
                height: 24
                color: slot.madiPortBSelected ? colors.menuButtonChecked : colors.menuButtonOff
                text: qsTr("Port B") + phrase.isTranslatable
                onClicked: slot.madiPortBSelected = true
            }
            GridText { visible: slot.madiCard; text: qsTr("Transmit Mode:") + phrase.isTranslatable }
            GridText {
                objectName: "madiTransmitModeValue"
                visible: slot.madiCard
                text: !slot.hasCard ? "" : slot.madiPortBSelected ? slot.cardModel.madiTransmitModeNamePortB
                                                                   : slot.cardModel.madiTransmitModeNamePortA
            }
            GridText { visible: slot.madiCard; text: qsTr("SMUX Active:") + phrase.isTranslatable }
            GridText {
                objectName: "madiSmuxValue"
                visible: slot.madiCard
                text: (slot.hasCard && (slot.madiPortBSelected ? slot.cardModel.madiSmuxEnabledPortB
                                                               : slot.cardModel.madiSmuxEnabledPortA)
                       ? qsTr("Yes") : qsTr("No")) + phrase.isTranslatable
            }
            GridText { visible: slot.madiCard; text: qsTr("Channels:") + phrase.isTranslatable }
            GridText {
                objectName: "madiChannelsValue"
                visible: slot.madiCard
                text: !slot.hasCard ? "" : String(slot.madiPortBSelected ? slot.cardModel.madiChannelCountPortB
                                                                         : slot.cardModel.madiChannelCountPortA)
            }
            GridText { visible: slot.madiCard; text: qsTr("Device:") + phrase.isTranslatable }
            GridText {
                objectName: "madiDeviceValue"
                visible: slot.madiCard
                text: !slot.hasCard ? "" : slot.madiPortBSelected ? slot.cardModel.madiDeviceNamePortB
                                                                   : slot.cardModel.madiDeviceNamePortA
            }
        }

        Column {
            objectName: "progressColumn"
            anchors.centerIn: parent
            visible: slot.updating
            spacing: metrics.marginSmall

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 100
                height: 100

                CircularProgressBar {
                    anchors.fill: parent
                    currentValue: !slot.hasCard ? 0 : slot.cardModel.rackUpdating ? slot.cardModel.rackUpdateProgress
                                                                                  : slot.cardModel.updateProgress
                }

                CommonText {
                    objectName: "progressText"
                    anchors.centerIn: parent
                    font.pixelSize: metrics.fontSizeMedium
                    text: !slot.hasCard ? "" : (slot.cardModel.rackUpdating ? slot.cardModel.rackUpdateProgress
                                                                            : slot.cardModel.updateProgress) + "%"
                }
            }

            CommonText {
                objectName: "progressTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                font.pixelSize: metrics.fontSizeSmall
                text: (slot.hasCard && slot.cardModel.rackUpdating ? qsTr("Updating Rack") : qsTr("Updating Card"))
                      + phrase.isTranslatable
            }
        }

        Rectangle {
            id: bar
            objectName: "cardBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: board.border.width
            height: 40
            color: colors.exoMenu
            visible: slot.connected

            CommonText {
                objectName: "cpuVersion"
                anchors.left: parent.left
                anchors.leftMargin: metrics.marginMedium
                anchors.verticalCenter: parent.verticalCenter
                visible: slot.connected && slot.cardModel.cpuVersion !== 0
                font.pixelSize: metrics.fontSizeSmall
                text: visible ? "V" + slot.cardModel.cpuVersion : ""
            }

            CommonText {
                objectName: "cardName"
                anchors.centerIn: parent
                font.pixelSize: metrics.fontSizeMedium
                text: slot.connected ? slot.cardModel.cardName : ""
            }

            CommonText {
                objectName: "temperature"
                anchors.right: parent.right
                anchors.rightMargin: metrics.marginMedium
                anchors.verticalCenter: parent.verticalCenter
                visible: slot.developer && slot.connected && slot.cardModel.temperature !== 0
                font.pixelSize: metrics.fontSizeSmall
                text: visible ? slot.cardModel.temperature + "˚C" : ""
            }
        }
    }

    // The card's own settings, or its channel counts.
    Column {
        id: information
        objectName: "cardInformation"
        anchors.top: board.bottom
        anchors.topMargin: metrics.marginLarge
        anchors.horizontalCenter: parent.horizontalCenter
        visible: slot.connected && !slot.updating
        spacing: metrics.marginSmall

        MenuItem {
            objectName: "networkIdItem"
            visible: slot.cardType === ExoCard.Hydra || slot.cardType === ExoCard.Optocore
            text: qsTr("Set Network ID") + phrase.isTranslatable
            subText: visible ? qsTr("Current ID: %1").arg(slot.cardModel.networkId) + phrase.isTranslatable : ""
            iconColor: colors.exoMenu
            onClicked: slot.openNetworkIdDialog()
        }

        MenuItem {
            objectName: "razidItem"
            visible: slot.cardType === ExoCard.Razid
            text: visible ? qsTr("%1 inputs").arg(slot.cardModel.inputCount) + "\n"
                            + qsTr("%1 outputs").arg(slot.cardModel.outputCount) + phrase.isTranslatable : ""
            subText: qsTr("Edit network settings") + phrase.isTranslatable
            iconColor: colors.razid
            onClicked: slot.openRazidDetails()
        }

        Column {
            visible: slot.cardType !== ExoCard.Hydra && slot.cardType !== ExoCard.Optocore
                     && slot.cardType !== ExoCard.Razid
            anchors.horizontalCenter: parent.horizontalCenter

            CommonText {
                objectName: "inputCount"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: slot.hasCard && slot.cardModel.inputCount !== 0
                font.pixelSize: metrics.fontSizeMedium
                text: visible ? qsTr("%1 inputs").arg(slot.cardModel.inputCount) + phrase.isTranslatable : ""
            }

            CommonText {
                objectName: "outputCount"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: slot.hasCard && slot.cardModel.outputCount !== 0
                font.pixelSize: metrics.fontSizeMedium
                text: visible ? qsTr("%1 outputs").arg(slot.cardModel.outputCount) + phrase.isTranslatable : ""
            }

            CommonText {
                objectName: "danteVersion"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: slot.cardType === ExoCard.Dante6496
                font.pixelSize: metrics.fontSizeSmall
                text: visible ? qsTr("Dante version ") + slot.cardModel.spidVersion + phrase.isTranslatable : ""
            }
        }
    }

    Column {
        id: updateColumn
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        visible: slot.hasCard && slot.cardModel.supportsUpdating
        spacing: metrics.marginSmall

        MenuItem {
            id: updateItem
            objectName: "updateItem"
            enabled: slot.connected && !slot.updating
            opacity: slot.connected ? 1.0 : 0.5
            // Set once the entry has been held long enough; that press is no click.
            property bool held: false

            text: slot.updateItemText()
            subText: slot.connected ? qsTr("CPU available: V") + slot.cardModel.cpuVersionAvailable + "\n"
                                      + qsTr("FPGA available: ") + slot.cardModel.fpgaDateAvailable
                                      + phrase.isTranslatable : ""
            iconColor: colors.exoMenu
            onPressed: {
                held = false;
                holdTimer.restart();
            }
            onReleased: holdTimer.stop()
            onCanceled: holdTimer.stop()
            onClicked: {
                if (!held && slot.connected && slot.cardModel.updateRequired)
                    slot.updateClicked();
            }

            Timer {
                id: holdTimer
                objectName: "manualUpdateHoldTimer"
                interval: metrics.slowTime * 5
                onTriggered: {
                    updateItem.held = true;
                    slot.showManualUpdate = !slot.showManualUpdate;
                }
            }
        }

        MenuItem {
            objectName: "updateCpuItem"
            visible: slot.showManualUpdate
            enabled: slot.connected && !slot.updating
            text: qsTr("Update CPU manually") + phrase.isTranslatable
            iconColor: colors.exoMenu
            onClicked: slot.updateCPUClicked()
        }

        MenuItem {
            objectName: "updateFpgaItem"
            visible: slot.showManualUpdate
            enabled: slot.connected && !slot.updating
            text: qsTr("Update FPGA manually") + phrase.isTranslatable
            iconColor: colors.exoMenu
            onClicked: slot.updateFPGAClicked()
        }
    }

    Component {
        id: networkIdDialog

        TextInputDialog {
            objectName: "networkIdDialog"
            validator: slot.networkIdValidator
            maximumLength: 3
            onOkClicked: slot.applyNetworkId(inputText)
        }
    }

    Component {
        id: razidDetails

        RazidDetailsDialog {
            objectName: "razidDetailsDialog"
            cardModel: slot.cardModel
        }
    }

    // The settings of a RAZID card: its name, its network set-up and its ports.
    component RazidDetailsDialog: Dialog {
        id: details

        property var cardModel: null
        property string serialNumber
        property string versionNumber
        property string dynamicAddress
        property string dynamicSubnetMask
        property string dynamicGateway
        readonly property var staticSetup: cardModel ? cardModel.razidStaticIpSetup : null
        readonly property bool staticInUse: staticSetup !== null && !staticSetup.dhcpEnabled

        function removeStaticIp() {
            cardModel.setRazidStaticIpSetup(staticSetup.ipAddress, staticSetup.subnetMask, staticSetup.gateway, true);
        }

        function openNetworkDialog(address, subnet, gateway) {
            viewStack.openView(networkDialog, qsTr("RAZID Network") + phrase.isTranslatable,
                               { "ipAddress": address, "subnetMask": subnet, "gateway": gateway }, false);
        }

        function editStaticSetup() {
            openNetworkDialog(staticSetup.ipAddress, staticSetup.subnetMask, staticSetup.gateway);
        }

        function openPortDialog() {
            viewStack.openView(portDialog, qsTr("RAZID Ports") + phrase.isTranslatable,
                               { "sendPort": String(cardModel.razidSendPort),
                                 "receivePort": String(cardModel.razidReceivePort) }, false);
        }

        function openNameDialog() {
            viewStack.openView(nameDialog, qsTr("RAZID Device Name") + phrase.isTranslatable,
                               { "name": cardModel.razidDeviceName }, false);
        }

        title: qsTr("RAZID EXO Settings") + phrase.isTranslatable
        titleColor: colors.razid
        topBarActions: [
            Action {
                objectName: "writeLogAction"
                text: qsTr("Write Log\nTo USB") + phrase.isTranslatable
                onTriggered: details.cardModel.writeRazidCardLogToUsb()
            },
            Action {
                objectName: "staticIpAction"
                text: (details.staticInUse ? qsTr("Remove Static IP") : qsTr("Set Static IP")) + phrase.isTranslatable
                onTriggered: {
                    if (details.staticInUse)
                        details.removeStaticIp();
                    else
                        details.openNetworkDialog(details.dynamicAddress, details.dynamicSubnetMask,
                                                  details.dynamicGateway);
                }
            }
        ]

        Rectangle {
            objectName: "razidDetailsFrame"
            anchors.centerIn: parent
            width: metrics.stripWidth * 5
            height: detailsColumn.height + metrics.stripMargin * 2
            radius: metrics.stripMargin
            color: colors.channelLightBg

            MouseArea {
                anchors.fill: parent
            }

            Column {
                id: detailsColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: metrics.stripMargin
                spacing: metrics.marginMedium

                CommonText {
                    font.pixelSize: metrics.fontSizeLarge
                    text: details.title
                }

                Grid {
                    columns: 3
                    columnSpacing: metrics.marginLarge
                    rowSpacing: metrics.marginSmall

                    DetailText { text: qsTr("Device Name:") + phrase.isTranslatable }
                    ClickableText {
                        objectName: "deviceNameValue"
                        text: details.cardModel ? details.cardModel.razidDeviceName : ""
                        onClicked: details.openNameDialog()
                    }
                    Item { width: 1; height: 1 }

                    DetailText { text: qsTr("Serial Number:") + phrase.isTranslatable }
                    DetailText { objectName: "serialNumberValue"; text: details.serialNumber }
                    Item { width: 1; height: 1 }

                    DetailText { text: qsTr("Version") + phrase.isTranslatable }
                    DetailText { objectName: "versionValue"; text: details.versionNumber }
                    Item { width: 1; height: 1 }

                    Item { width: 1; height: 1 }
                    DetailText { color: colors.darkText; text: qsTr("Dynamic") + phrase.isTranslatable }
                    DetailText {
                        objectName: "staticHeading"
                        visible: details.staticInUse
                        color: colors.darkText
                        text: qsTr("Static") + phrase.isTranslatable
                    }

                    DetailText { text: qsTr("IP Address:") + phrase.isTranslatable }
                    DetailText { objectName: "dynamicAddressValue"; text: details.dynamicAddress }
                    ClickableText { objectName: "staticAddressValue"; visible: details.staticInUse; text: details.staticSetup ? details.staticSetup.ipAddress : ""; onClicked: details.editStaticSetup() }

                    DetailText { text: qsTr("Subnet Mask:") + phrase.isTranslatable }
                    DetailText { objectName: "dynamicSubnetValue"; text: details.dynamicSubnetMask }
                    ClickableText { objectName: "staticSubnetValue"; visible: details.staticInUse; text: details.staticSetup ? details.staticSetup.subnetMask : ""; onClicked: details.editStaticSetup() }

                    DetailText { text: qsTr("Gateway:") + phrase.isTranslatable }
                    DetailText { objectName: "dynamicGatewayValue"; text: details.dynamicGateway }
                    ClickableText { objectName: "staticGatewayValue"; visible: details.staticInUse; text: details.staticSetup ? details.staticSetup.gateway : ""; onClicked: details.editStaticSetup() }

                    DetailText { text: qsTr("Send Port:") + phrase.isTranslatable }
                    ClickableText { objectName: "sendPortValue"; text: details.cardModel ? String(details.cardModel.razidSendPort) : ""; onClicked: details.openPortDialog() }
                    Item { width: 1; height: 1 }

                    DetailText { text: qsTr("Receive Port:") + phrase.isTranslatable }
                    ClickableText { objectName: "receivePortValue"; text: details.cardModel ? String(details.cardModel.razidReceivePort) : ""; onClicked: details.openPortDialog() }
                    Item { width: 1; height: 1 }
                }

                TextButton {
                    objectName: "razidOkButton"
                    anchors.right: parent.right
                    width: metrics.stripWidth
                    height: metrics.stripBlockHeightSmall
                    text: qsTr("OK") + phrase.isTranslatable
                    onClicked: viewStack.closeView(details)
                }
            }
        }

        Component {
            id: networkDialog

            ExoNetworkSettingsEditDialog {
                objectName: "razidNetworkDialog"
                onOkClicked: details.cardModel.setRazidStaticIpSetup(address, subnet, gateway, false)
            }
        }

        Component {
            id: portDialog

            ExoPortSettingsDialog {
                objectName: "razidPortDialog"
                onOkClicked: details.cardModel.setRazidExternalPorts(parseInt(sendPort, 10), parseInt(receivePort, 10))
            }
        }

        Component {
            id: nameDialog

            RazidNameDialog {
                objectName: "razidNameDialog"
                cardModel: details.cardModel
            }
        }
    }

    // The name of a RAZID card on the network.
    component RazidNameDialog: Dialog {
        id: nameEditor

        property var cardModel: null
        property string name

        function accept() {
            if (cardModel)
                cardModel.razidDeviceName = nameField.text;
            viewStack.closeView(nameEditor);
        }

        title: qsTr("RAZID Device Name") + phrase.isTranslatable
        onVisibleChanged: {
            if (visible)
                nameField.forceActiveFocus();
        }

        Rectangle {
            anchors.centerIn: parent
            width: metrics.stripWidth * 4
            height: metrics.stripWidth * 2
            radius: metrics.stripMargin
            color: colors.channelLightBg

            MouseArea {
                anchors.fill: parent
            }

            Column {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: metrics.stripMargin
                spacing: metrics.marginMedium

                CommonText {
                    font.pixelSize: metrics.fontSizeLarge
                    text: nameEditor.title
                }

                Row {
                    spacing: metrics.marginMedium

                    CommonText {
                        anchors.verticalCenter: parent.verticalCenter
                        font.pixelSize: metrics.fontSizeMedium
                        text: qsTr("Name:") + phrase.isTranslatable
                    }

                    Rectangle {
                        width: metrics.stripWidth * 2.5
                        height: metrics.stripBlockHeightSmall
                        radius: metrics.stripMargin / 2
                        color: colors.lightText

                        TextInput {
                            id: nameField
                            objectName: "razidNameField"
                            anchors.fill: parent
                            anchors.margins: metrics.marginMedium
                            verticalAlignment: TextInput.AlignVCenter
                            font.pixelSize: metrics.fontSizeMedium
                            color: colors.background
                            maximumLength: 64
                            text: nameEditor.name
                            onAccepted: nameEditor.accept()
                        }
                    }
                }
            }

            Row {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: metrics.marginMedium
                spacing: metrics.marginMedium

                TextButton {
                    objectName: "razidNameCancel"
                    width: metrics.stripWidth
                    height: metrics.stripBlockHeightSmall
                    text: qsTr("Cancel") + phrase.isTranslatable
                    onClicked: viewStack.closeView(nameEditor)
                }

                TextButton {
                    objectName: "razidNameOk"
                    width: metrics.stripWidth
                    height: metrics.stripBlockHeightSmall
                    text: qsTr("OK") + phrase.isTranslatable
                    onClicked: nameEditor.accept()
                }
            }
        }
    }

    component DetailText: CommonText {
        font.pixelSize: metrics.fontSizeMedium
    }

    // A value that opens its editor when clicked.
    component ClickableText: DetailText {
        signal clicked()

        MouseArea {
            objectName: "valueArea"
            anchors.fill: parent
            onClicked: parent.clicked()
        }
    }

    component GridText: CommonText {
        font.pixelSize: 14
    }
}
