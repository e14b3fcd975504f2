import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// One row of the routing view's port list: the port's name in a rounded box, a warning when
// the port lost its device or cannot run it, and below it one line per device when the port
// has several. The routing view owns the selection; the row reports the device chosen.
Column {
    id: row

    property var port: null
    property bool selected: false
    property int routeSelectionMode: RouteSelection.SelectSender
    property var selectedDevice: null

    signal deviceSelected(var device)

    readonly property var devices: port ? port.devices : null
    readonly property int deviceCount: devices ? devices.count : 0
    readonly property bool receiverMode: routeSelectionMode === RouteSelection.SelectReceiver
    readonly property bool hasDevices: devices !== null && (receiverMode ? devices.haveOutputs : devices.haveInputs)
    readonly property bool connected: port !== null && port.isConnected
    readonly property bool deviceSupported: port === null || port.connectedDeviceSupported
    readonly property bool inError: port !== null
                                    && ((!connected && (devices.haveInputs || devices.haveOutputs)) || !deviceSupported)
    readonly property string displayName: port === null ? ""
                                          : deviceCount === 1 ? port.name + ": " + devices.deviceAt(0).deviceName
                                          : port.name

    function firstDevice() {
        return hasDevices && deviceCount > 0 ? devices.deviceAt(0) : null;
    }

    function showsDevice(device) {
        return device !== null && (receiverMode ? device.hasCardsWithReceiverSockets()
                                                : device.hasCardsWithSenderSockets());
    }

    // The device list was replaced or emptied: the old devices are about to go.
    function chooseAgain() {
        selectedDevice = firstDevice();
        deviceSelected(selectedDevice);
    }

    onHasDevicesChanged: {
        if (selected)
            chooseAgain();
    }

    Connections {
        target: row.devices
        function onDevicesUpdated() {
            if (row.selected)
                row.chooseAgain();
        }
    }

    Component {
        id: unsupportedDeviceDialog

        ConfirmDialog {}
    }

    Item {
        objectName: "portNameArea"
        width: row.width
        height: metrics.controlSizeLarge
        opacity: nameMouseArea.pressed ? 0.8 : 1.0

        Rectangle {
            id: nameBox
            objectName: "portNameBox"
            anchors.left: parent.left
            anchors.right: warning.visible ? warning.left : parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.margins: metrics.marginSmall
            radius: 4
            color: row.hasDevices ? (row.connected ? (row.selected ? colors.systemMenu : Qt.darker(colors.systemMenu))
                                                   : (row.selected ? colors.darkRed : Qt.darker(colors.darkRed)))
                                  : (!row.deviceSupported ? colors.darkRed : colors.darkButton)

            CommonText {
                objectName: "portName"
                anchors.fill: parent
                anchors.leftMargin: metrics.marginMedium
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: metrics.fontSizeMedium
                color: row.hasDevices && row.selected ? colors.lightText : colors.darkText
                text: row.displayName + phrase.isTranslatable
            }
        }

        Image {
            id: warning
            objectName: "portWarning"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: visible ? height : 0
            height: parent.height * 0.6
            fillMode: Image.PreserveAspectFit
            visible: row.inError
            opacity: row.selected ? 1.0 : 0.6
            source: "qrc:/img/common/warning"
        }

        MouseArea {
            id: nameMouseArea
            objectName: "portNameMouseArea"
            anchors.fill: parent
            onClicked: {
                if (row.selectedDevice === null)
                    row.selectedDevice = row.firstDevice();
                if (!row.port.connectedDeviceSupported || row.port.currentDeviceNotSupported) {
                    viewStack.openView(unsupportedDeviceDialog, "Unsupported Device", {
                        "title": qsTr("Unsupported Device") + phrase.isTranslatable,
                        "text": qsTr("Device connected to this port can't operate at 96kHz. If you wish to use this device you must first change this console's sample rate to 48kHz in the Audio Sync menu.") + phrase.isTranslatable,
                        "okText": qsTr("OK") + phrase.isTranslatable,
                        "showCancelButton": false
                    }, false);
                }
                row.deviceSelected(row.selectedDevice);
            }
        }
    }

    Repeater {
        objectName: "deviceLines"
        model: row.deviceCount > 1 ? row.devices : null

        Item {
            id: line
            objectName: "deviceLine"
            readonly property var lineDevice: model.device
            readonly property bool shown: row.showsDevice(lineDevice)

            width: row.width
            height: shown ? metrics.menuItemSize / 2 : 0
            visible: shown
            opacity: lineMouseArea.pressed ? 0.8 : 1.0

            Component.onCompleted: {
                if (shown && row.selectedDevice === null)
                    row.selectedDevice = lineDevice;
            }

            CommonText {
                objectName: "deviceName"
                anchors.left: parent.left
                anchors.right: arrow.left
                anchors.leftMargin: metrics.marginLarge
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                font.pixelSize: metrics.fontSizeMedium
                color: line.lineDevice && !line.lineDevice.conformsToHardware ? "red" : colors.lightText
                text: (line.lineDevice ? line.lineDevice.deviceName : "") + phrase.isTranslatable
            }

            Image {
                id: arrow
                objectName: "deviceArrow"
                anchors.right: parent.right
                anchors.rightMargin: metrics.marginMedium
                anchors.verticalCenter: parent.verticalCenter
                height: parent.height * 0.5
                width: height
                fillMode: Image.PreserveAspectFit
                rotation: 90
                visible: row.selected && row.selectedDevice === line.lineDevice
                source: "qrc:/img/common/white-arrow"
            }

            MouseArea {
                id: lineMouseArea
                anchors.fill: parent
                onClicked: {
                    row.selectedDevice = line.lineDevice;
                    row.deviceSelected(line.lineDevice);
                }
            }
        }
    }
}
