import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0
import "RoutingHelper.js" as RoutingHelper

// The page on which one route of a channel (or a matrix input) is set: the ports and their
// devices on the left, the chosen device's cards and sockets in the middle, and on the right
// where the channel is routed now, the ripple routing panel or what is wrong with the device,
// with the preamp or trim controls of the routed sockets at the far right. A tap on a socket
// routes the channel's legs from it, or clears the channel's route it belongs to.
ChannelSubView {
    id: ioSelector

    property int routeSelectionMode: RouteSelection.SelectSender
    property int routeSelectionType: RouteSelectionType.NoRoute
    property int defaultDeviceType: DeviceType.LocalIO
    property var excludedPortTypes: []
    property bool showAutoRouteOption: false
    property bool autoRouteEnabled: false
    property var channelSockets: []
    property alias matrixSocket: rippleData.selectedMatrixInputSocket
    property var insertObject: null
    property var directOutObject: null
    property var _selectedPort: null
    property var _selectedDevice: null
    property var _previousSocket: null
    property string _deviceName: ""

    readonly property bool matrixRouting: routeSelectionType === RouteSelectionType.MatrixInputRoute
    readonly property bool receiverMode: routeSelectionMode === RouteSelection.SelectReceiver
    readonly property bool rippleRouting: rippleData.rippleRoutingEnabled
    readonly property bool rippleUnroute: rippleData.rippleUnrouteEnabled
    readonly property bool rippleAllowed: routeSelectionType !== RouteSelectionType.NoRoute
                                          && routeSelectionType !== RouteSelectionType.SideChainRoute
    readonly property bool sessionLoading: uiModel.session.sessionLoading
    readonly property int channelMode: channel ? channel.stereoMode : 0
    // Which panel the right-hand side shows, and which warning the bottom.
    readonly property string panelState: {
        if (rippleRouting)
            return "ripple";
        if (_selectedPort && !_selectedPort.isConnected)
            return "disconnected";
        if (_selectedPort && !_selectedPort.conformsToHardware)
            return "changed";
        return "routes";
    }
    readonly property bool showRackMismatch: _selectedPort !== null && !rippleRouting
                                             && (!_selectedPort.connectedDeviceSupported
                                                 || _selectedPort.currentDeviceNotSupported)
    readonly property bool showCentreLegWarning: !showRackMismatch && !matrixRouting && _selectedDevice !== null
                                                 && _selectedDevice.deviceType === DeviceType.Effect
                                                 && (channelMode === 2 || channelMode === 3)

    property int _lastStatus: ViewStatus.Created

    function socketAt(index) {
        return channelSockets && channelSockets.length > index && channelSockets[index] ? channelSockets[index] : null;
    }

    // A channel socket that is a sender, for the route lists; null for receivers.
    function senderAt(index) {
        const socket = receiverMode ? socketAt(index) : null;
        return socket && socket.receiverSocketAt !== undefined ? socket : null;
    }

    function stopRipple() {
        rippleData.rippleRoutingEnabled = false;
        rippleData.rippleUnrouteEnabled = false;
    }

    function setRoutingProperties() {
        const type = routeSelectionType;
        if (type === RouteSelectionType.MatrixInputRoute) {
            routeSelectionMode = RouteSelection.SelectSender;
            showAutoRouteOption = false;
            autoRouteEnabled = false;
            defaultDeviceType = DeviceType.LocalIO;
            excludedPortTypes = [];
            excludedChannelTypes = [];
            insertObject = null;
            directOutObject = null;
            channelSockets = matrixSocket ? [matrixSocket] : [];
            return;
        }
        if (!channel)
            return;
        const setupOnly = [Kestrune.StripTypeControlGroup, Kestrune.StripTypeSolo];
        const fixedInputs = [Kestrune.StripTypeControlGroup, Kestrune.StripTypeGroup, Kestrune.StripTypeAux,
                             Kestrune.StripTypeMaster, Kestrune.StripTypeMatrix, Kestrune.StripTypeSolo];
        let mode = RouteSelection.SelectSender;
        let autoOption = false;
        let device = DeviceType.LocalIO;
        let excludedPorts = [];
        let excludedTypes = setupOnly;
        let insert = null;
        switch (type) {
        case RouteSelectionType.InputRoute:
            title = qsTr("Input Route") + phrase.isTranslatable;
            excludedTypes = fixedInputs;
            autoRouteEnabled = false;
            break;
        case RouteSelectionType.RecordingInsertSendRoute:
        case RouteSelectionType.RecordingInsertReturnRoute:
            title = (type === RouteSelectionType.RecordingInsertSendRoute ? qsTr("Record Send") : qsTr("Record Return"))
                    + phrase.isTranslatable;
            mode = type === RouteSelectionType.RecordingInsertSendRoute ? RouteSelection.SelectReceiver
                                                                        : RouteSelection.SelectSender;
            autoOption = true;
            autoRouteEnabled = true;
            device = DeviceType.PortixMadi;
            excludedPorts = [Port.PortInternal];
            excludedTypes = fixedInputs;
            break;
        case RouteSelectionType.PreInsertSendRoute:
            title = qsTr("Insert A Send") + phrase.isTranslatable;
            mode = RouteSelection.SelectReceiver;
            autoOption = true;
            insert = channel.preInsert;
            break;
        case RouteSelectionType.PreInsertReturnRoute:
            title = qsTr("Insert A Return") + phrase.isTranslatable;
            autoOption = true;
            insert = channel.preInsert;
            break;
        case RouteSelectionType.PostInsertSendRoute:
            title = qsTr("Insert B Send") + phrase.isTranslatable;
            mode = RouteSelection.SelectReceiver;
            autoOption = true;
            insert = channel.postInsert;
            break;
        case RouteSelectionType.PostInsertReturnRoute:
            title = qsTr("Insert B Return") + phrase.isTranslatable;
            autoOption = true;
            insert = channel.postInsert;
            break;
        case RouteSelectionType.OutputRoute:
            title = qsTr("Output Route") + phrase.isTranslatable;
            mode = RouteSelection.SelectReceiver;
            excludedTypes = [Kestrune.StripTypeControlGroup];
            autoRouteEnabled = false;
            break;
        case RouteSelectionType.SideChainRoute:
            title = qsTr("Side Chain Input") + phrase.isTranslatable;
            autoRouteEnabled = false;
            break;
        default:
            break;
        }
        routeSelectionMode = mode;
        showAutoRouteOption = autoOption;
        defaultDeviceType = device;
        excludedPortTypes = excludedPorts;
        excludedChannelTypes = excludedTypes;
        insertObject = insert ? insert : null;
        directOutObject = null;
        channelSockets = routingManager.channelSocketsForRouteSelectionType(
                    channel, type, _selectedDevice ? _selectedDevice.deviceType : defaultDeviceType);
    }

    function showDevice(port, device) {
        _selectedPort = port ? port : null;
        _selectedDevice = device ? device : null;
        _deviceName = _selectedDevice ? _selectedDevice.deviceName : "";
    }

    // The port and device of what the first channel socket is routed to, or the first device
    // of the default type.
    function showFirstSocket() {
        const found = functions.findPortAndDeviceForSocket(socketAt(0), defaultDeviceType);
        showDevice(found.port, found.device);
    }

    function chooseDevice(port, device) {
        const changed = port !== _selectedPort || device !== _selectedDevice;
        showDevice(port, device);
        if (changed) {
            rippleData.clearData();
            stopRipple();
        }
    }

    function portExcluded(port) {
        return port !== null && excludedPortTypes.indexOf(port.portType) >= 0;
    }

    function applyRipple(unrouteAll) {
        if (rippleData.rippleUnrouteEnabled)
            routingManager.rippleUnroute(rippleData.routingModel, unrouteAll);
        else
            routingManager.rippleRoute(rippleData.routingModel);
        rippleData.clearData();
        stopRipple();
    }

    // A tap on a socket of the card listing. Without ripple routing, a tap on any leg of a
    // route of the channel clears that whole route from its first leg; any other tap routes
    // the channel's legs from the tapped socket.
    function socketSelected(socket, cardIndex, socketIndex) {
        if (!socket)
            return;
        let selection = socket;
        let unroute = false;
        if (!rippleData.rippleRoutingEnabled) {
            if (matrixRouting) {
                unroute = socket.isRouted && matrixSocket !== null && matrixSocket.isRoutedTo(socket);
            } else {
                const cards = _selectedDevice ? _selectedDevice.cards : null;
                for (let i = 0; i < channelSockets.length; ++i) {
                    const channelSocket = channelSockets[i];
                    if (!channelSocket)
                        continue;
                    if (!receiverMode) {
                        if (socket.isRouted && channelSocket.isRouted && channelSocket.isRoutedTo(socket)) {
                            selection = cards ? cards.senderSocket(cardIndex, socketIndex - i) : socket;
                            unroute = true;
                            break;
                        }
                    } else if (socket.isRoutedTo(channelSocket)) {
                        selection = cards ? cards.receiverSocket(cardIndex, socketIndex - i) : socket;
                        unroute = true;
                        break;
                    }
                }
                if (!selection)
                    selection = socket;
            }
        }
        if (receiverMode)
            rippleData.receiverSelected(selection, _selectedPort, _selectedDevice);
        else
            rippleData.senderSelected(selection, _selectedPort, _selectedDevice);
        if (!rippleData.rippleRoutingEnabled) {
            if (unroute)
                routingManager.rippleUnroute(rippleData.routingModel, false);
            else
                routingManager.rippleRoute(rippleData.routingModel);
            rippleData.clearData();
        }
    }

    function rippleOk() {
        if (rippleData.overwriteModel.count > 0) {
            overwriteDialog.show();
            return;
        }
        applyRipple(true);
    }

    function activate() {
        setRoutingProperties();
        showFirstSocket();
    }

    function statusChanged() {
        const status = viewStatus;
        if (sessionLoading)
            autoRouteEnabled = true;
        if (_lastStatus === ViewStatus.Active && status !== ViewStatus.Active) {
            rippleData.clearData();
            rippleData.rippleUnrouteEnabled = false;
        }
        if (status === ViewStatus.Inactivating) {
            _previousSocket = socketAt(0);
            defaultDeviceType = DeviceType.LocalIO;
            excludedPortTypes = [];
        } else if (status === ViewStatus.Activating
                   || (status === ViewStatus.Active && _lastStatus !== ViewStatus.Activating)) {
            activate();
        }
        _lastStatus = status;
    }

    function toggleChannelMode() {
        if (!channel)
            return;
        if (!channel.isStereo && channel.channelAutomixer && channel.channelAutomixer.active) {
            viewStack.openView(stereoModeDialog, "Switch stereo mode?", {
                "title": qsTr("Switch stereo mode?") + phrase.isTranslatable,
                "text": qsTr("Changing stereo mode will disable Automixer on this channel. Continue?")
                        + phrase.isTranslatable,
                "okText": qsTr("OK") + phrase.isTranslatable,
                "cancelText": qsTr("Cancel") + phrase.isTranslatable,
                "channel": channel
            }, false);
            return;
        }
        channel.isStereo = !channel.isStereo;
    }

    function askRemoval() {
        viewStack.openView(removeDeviceDialog, "Confirm removal", {
            "title": qsTr("Confirm removal") + phrase.isTranslatable,
            "text": qsTr("Do you really want to remove %1 and any associated routes from this session?").arg(_deviceName)
                    + phrase.isTranslatable,
            "okText": qsTr("OK") + phrase.isTranslatable,
            "cancelText": qsTr("Cancel") + phrase.isTranslatable,
            "port": _selectedPort
        }, false);
    }

    function askConform() {
        viewStack.openView(conformDialog, "Confirm conform", {
            "title": qsTr("Confirm conform") + phrase.isTranslatable,
            "text": qsTr("Do you really want to conform %1? Any routes associated with cards that have been changed will be lost.").arg(_deviceName)
                    + phrase.isTranslatable,
            "okText": qsTr("OK") + phrase.isTranslatable,
            "cancelText": qsTr("Cancel") + phrase.isTranslatable,
            "port": _selectedPort
        }, false);
    }

    title: qsTr("Routing") + phrase.isTranslatable
    subtitle: socketAt(0) ? socketAt(0).name : ""
    titleColor: colors.systemMenu
    channel: matrixRouting ? null : consoleSelection
    followsSelection: !matrixRouting

    onViewStatusChanged: statusChanged()
    onChannelChanged: {
        setRoutingProperties();
        if (isActive)
            rippleData.clearData();
    }
    onChannelSocketsChanged: {
        if (isActive)
            showFirstSocket();
    }
    Component.onCompleted: {
        if (viewStatus === ViewStatus.Active || viewStatus === ViewStatus.Activating) {
            _lastStatus = viewStatus;
            activate();
        }
    }

    topBarActions: [
        Action {
            id: rippleRouteAction
            objectName: "rippleRouteAction"
            text: qsTr("Ripple Route") + phrase.isTranslatable
            iconSource: "img/routing/rippleroute"
            checkable: true
            checked: ioSelector.rippleRouting && !ioSelector.rippleUnroute
            enabled: ioSelector.rippleAllowed
            onTriggered: {
                if (rippleData.rippleUnrouteEnabled) {
                    rippleData.rippleUnrouteEnabled = false;
                    rippleData.rippleRoutingEnabled = true;
                } else {
                    rippleData.rippleRoutingEnabled = !rippleData.rippleRoutingEnabled;
                }
                rippleData.clearData();
                checked = Qt.binding(function () { return ioSelector.rippleRouting && !ioSelector.rippleUnroute; });
            }
        },
        Action {
            id: clearRoutingAction
            objectName: "clearRoutingAction"
            text: qsTr("Clear Routing") + phrase.isTranslatable
            iconSource: "img/routing/rippleunroute"
            checkable: true
            checked: ioSelector.rippleRouting && ioSelector.rippleUnroute
            enabled: ioSelector.rippleAllowed
            onTriggered: {
                const unroute = !rippleData.rippleUnrouteEnabled;
                rippleData.rippleUnrouteEnabled = unroute;
                // Clearing picks its sockets the way ripple routing does.
                rippleData.rippleRoutingEnabled = unroute;
                rippleData.clearData();
                checked = Qt.binding(function () { return ioSelector.rippleRouting && ioSelector.rippleUnroute; });
            }
        },
        Action {
            objectName: "channelModeAction"
            text: RoutingHelper.stereoModeText(ioSelector.channelMode) + phrase.isTranslatable
            iconSource: RoutingHelper.stereoModeIcon(ioSelector.channelMode)
            enabled: ioSelector.channel !== null && ioSelector.routeSelectionType === RouteSelectionType.InputRoute
            onTriggered: ioSelector.toggleChannelMode()
        },
        Action {
            objectName: "sendReturnAction"
            text: qsTr("Send + Return") + phrase.isTranslatable
            iconSource: ioSelector.autoRouteEnabled ? "/img/routing/send&return-on" : "/img/routing/send&return-off"
            checkable: true
            checked: ioSelector.autoRouteEnabled
            enabled: ioSelector.showAutoRouteOption && functions.autoRouteEnabledForDevice(ioSelector._selectedDevice)
            onTriggered: {
                ioSelector.autoRouteEnabled = !ioSelector.autoRouteEnabled;
                checked = Qt.binding(function () { return ioSelector.autoRouteEnabled; });
            }
        }
    ]

    RippleRouteData {
        id: rippleData
        objectName: "rippleRouteData"
        autoRoutingEnabled: ioSelector.autoRouteEnabled
        selectedChannel: ioSelector.channel
        bankModel: uiModel.banks
        masterBank: uiModel.masterBank
        pinnedChannels: uiModel.pinnedChannels
        matrixInputModel: uiModel.session.matrixInputs
        routeSelectionType: ioSelector.routeSelectionType
    }

    RoutingFunctions {
        id: functions
        routeSelectionType: ioSelector.routeSelectionType
        routeSelectionMode: ioSelector.routeSelectionMode
        selectedDevice: ioSelector._selectedDevice
    }

    RouteModel {
        id: leftRoutes
        senderSocket: ioSelector.senderAt(0)
        socketStore: socketStorage
    }
    RouteModel {
        id: rightRoutes
        senderSocket: ioSelector.senderAt(1)
        socketStore: socketStorage
    }
    RouteModel {
        id: centerRoutes
        senderSocket: ioSelector.senderAt(2)
        socketStore: socketStorage
    }

    Component {
        id: stereoModeDialog

        ConfirmDialog {
            objectName: "stereoModeDialog"
            property var channel: null
            onOkClicked: {
                if (channel)
                    channel.isStereo = true;
            }
        }
    }

    Component {
        id: removeDeviceDialog

        ConfirmDialog {
            objectName: "removeDeviceDialog"
            property var port: null
            onOkClicked: {
                exoController.resetPort(port);
                ioSelector.showFirstSocket();
            }
        }
    }

    Component {
        id: conformDialog

        ConfirmDialog {
            objectName: "conformDialog"
            property var port: null
            onOkClicked: exoController.conformPortToHardware(port)
        }
    }

    // The ports, each with its devices.
    Column {
        id: portColumn
        objectName: "portColumn"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: metrics.stripMargin
        width: metrics.stripWidth * 2
        spacing: metrics.marginSmall

        CommonText {
            objectName: "portsHeader"
            font.pixelSize: metrics.fontSizeMedium
            color: colors.lightGrey
            text: qsTr("Ports") + phrase.isTranslatable
        }

        Flickable {
            width: parent.width
            height: parent.height - y
            contentWidth: width
            contentHeight: portList.height
            clip: true
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: portList
                width: parent.width

                Repeater {
                    objectName: "portRepeater"
                    model: ioModel ? ioModel.ports : null

                    PortDelegate {
                        objectName: "portDelegate"
                        readonly property bool excluded: ioSelector.portExcluded(model.port)
                        width: portList.width
                        port: model.port
                        selected: model.port === ioSelector._selectedPort
                        routeSelectionMode: ioSelector.routeSelectionMode
                        selectedDevice: selected ? ioSelector._selectedDevice : null
                        enabled: !excluded
                        opacity: excluded ? 0.7 : 1.0
                        onDeviceSelected: ioSelector.chooseDevice(model.port, device)
                    }
                }
            }
        }
    }

    // The shown device: its port and name above its cards.
    Item {
        id: devicePane
        anchors.left: portColumn.right
        anchors.right: rightPanel.left
        anchors.top: parent.top
        anchors.bottom: warningArea.top
        anchors.margins: metrics.stripMargin

        Row {
            id: deviceHeader
            objectName: "deviceHeader"
            spacing: metrics.marginMedium
            height: metrics.controlSizeSmall

            CommonText {
                objectName: "shownPortName"
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: metrics.fontSizeMedium
                text: ioSelector._selectedPort ? ioSelector._selectedPort.name : ""
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                height: parent.height * 0.5
                width: height
                fillMode: Image.PreserveAspectFit
                rotation: -90
                source: "qrc:/img/common/white-arrow"
            }
            CommonText {
                objectName: "shownDeviceName"
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: metrics.fontSizeMedium
                text: ioSelector._deviceName
            }
        }

        CardListing {
            id: cardListing
            objectName: "cardListing"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: deviceHeader.bottom
            anchors.bottom: parent.bottom
            anchors.topMargin: metrics.marginMedium
            cardModel: ioSelector._selectedDevice ? ioSelector._selectedDevice.cards : null
            routeSelectionMode: ioSelector.routeSelectionMode
            channelSockets: ioSelector.channelSockets
            rippleRoutingEnabled: ioSelector.rippleRouting
            rippleRouteData: rippleData
            onSocketSelected: ioSelector.socketSelected(socket, cardIndex, socketIndex)
        }
    }

    // The routes, the ripple panel or the device's trouble.
    Item {
        id: rightPanel
        objectName: "rightPanel"
        anchors.right: rotaries.left
        anchors.top: parent.top
        anchors.bottom: warningArea.top
        anchors.margins: metrics.stripMargin
        width: metrics.stripWidth * 3

        RippleRouteInfoColumn {
            objectName: "ripplePanel"
            anchors.fill: parent
            visible: ioSelector.panelState === "ripple"
            firstSocketName: rippleData.firstSocketName
            lastSocketName: rippleData.lastSocketName
            firstItemName: rippleData.firstItemName
            lastItemName: rippleData.lastItemName
            rippleUnrouteEnabled: rippleData.rippleUnrouteEnabled
            routeSelectionType: ioSelector.routeSelectionType
            selectionReady: rippleData.selectionReady
            onCancelClicked: {
                rippleData.clearData();
                rippleData.rippleRoutingEnabled = false;
            }
            onOkClicked: ioSelector.rippleOk()
        }

        DeviceDisconnectedWarning {
            objectName: "disconnectedWarning"
            anchors.left: parent.left
            anchors.right: parent.right
            visible: ioSelector.panelState === "disconnected"
            deviceName: ioSelector._deviceName
            portName: ioSelector._selectedPort ? ioSelector._selectedPort.name : ""
            onRemoveClicked: ioSelector.askRemoval()
        }

        DeviceConfigurationChangedWarning {
            objectName: "changedWarning"
            anchors.left: parent.left
            anchors.right: parent.right
            visible: ioSelector.panelState === "changed"
            deviceName: ioSelector._deviceName
            allowConform: ioSelector._selectedPort ? ioSelector._selectedPort.connectedDeviceSupported : false
            onConformClicked: ioSelector.askConform()
        }

        Column {
            objectName: "routesPanel"
            anchors.fill: parent
            visible: ioSelector.panelState === "routes"
            spacing: metrics.marginLarge

            Loader {
                id: socketControl
                objectName: "socketControlLoader"
                readonly property var port: ioSelector._selectedPort
                readonly property int portDeviceType: port ? port.portDeviceType : Port.Empty
                sourceComponent: {
                    if (!port)
                        return null;
                    if (portDeviceType === Port.V2424)
                        return operationModeControl;
                    if (portDeviceType === Port.Dante6496)
                        return danteControls;
                    if (portDeviceType === Port.Madi || portDeviceType === Port.MadiCat5)
                        return madiControls;
                    if (port.hasSocketControlMode)
                        return controlModeOnly;
                    return null;
                }
            }

            RouteListing {
                objectName: "routeListing"
                width: parent.width
                height: parent.height - y
                leftSocket: ioSelector.socketAt(0)
                rightSocket: ioSelector.socketAt(1)
                centerSocket: ioSelector.socketAt(2)
                leftRouteModel: leftRoutes
                rightRouteModel: rightRoutes
                centerRouteModel: centerRoutes
                channelName: ioSelector.matrixRouting ? (ioSelector.matrixSocket ? ioSelector.matrixSocket.fullName : "")
                                                      : (ioSelector.channel ? ioSelector.channel.name : "")
                stereoMode: ioSelector.matrixRouting ? 0 : ioSelector.channelMode
                routeSelectionMode: ioSelector.routeSelectionMode
            }
        }

        Component {
            id: operationModeControl
            ExoCardOperationModeControl {
                objectName: "operationModeControl"
                port: socketControl.port
            }
        }
        Component {
            id: controlModeOnly
            SocketControlModeControl {
                objectName: "socketControlModeControl"
                port: socketControl.port
            }
        }
        Component {
            id: danteControls
            Column {
                spacing: metrics.marginLarge
                SocketControlModeControl {
                    objectName: "socketControlModeControl"
                    port: socketControl.port
                }
                SampleRateConversionControl {
                    objectName: "sampleRateConversionControl"
                    port: socketControl.port
                    cardModel: exoController.exoCardFor(socketControl.port)
                }
            }
        }
        Component {
            id: madiControls
            Column {
                spacing: metrics.marginLarge
                SocketControlModeControl {
                    objectName: "socketControlModeControl"
                    port: socketControl.port
                }
                MadiSampleRateConversionControl {
                    objectName: "madiSampleRateConversionControl"
                    port: socketControl.port
                    cardModel: exoController.exoCardFor(socketControl.port)
                }
            }
        }
    }

    // The preamp controls of the senders feeding the channel, or the trim of what it sends.
    Loader {
        id: rotaries
        objectName: "rotaryLoader"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: metrics.stripMargin
        width: metrics.stripWidth
        sourceComponent: ioSelector.receiverMode ? receiverRotaries : senderRotaries
    }

    Component {
        id: senderRotaries
        SenderSocketRotaries {
            objectName: "senderRotaries"
            audioReceiverObject: ioSelector.channel ? ioSelector.channel.inputSockets : null
            insertObject: ioSelector.insertObject
            senderSockets: ioSelector.channelSockets
            routingViewActive: ioSelector.isActive
        }
    }

    Component {
        id: receiverRotaries
        ReceiverSocketRotaries {
            objectName: "receiverRotaries"
            readonly property var lastReceiver: leftRoutes.count > 0 ? leftRoutes.itemAt(leftRoutes.count - 1) : null
            insertObject: ioSelector.insertObject
            directOutObject: ioSelector.directOutObject
            routingViewActive: ioSelector.isActive
            routingSupportsTrim: lastReceiver !== null && lastReceiver.socketType !== SocketType.Internal
        }
    }

    // The device's rate trouble, or the leg an effect cannot take.
    Item {
        id: warningArea
        objectName: "warningArea"
        anchors.left: portColumn.right
        anchors.right: rotaries.left
        anchors.bottom: parent.bottom
        anchors.margins: metrics.stripMargin
        height: showRackMismatch || showCentreLegWarning ? metrics.stripWidth : 0

        StageboxK6SamplerateMismatchWarning {
            objectName: "rackMismatchWarning"
            visible: ioSelector.showRackMismatch
        }

        CentreLegAudioDropOutWarning {
            objectName: "centreLegWarning"
            visible: ioSelector.showCentreLegWarning
        }
    }

    OverwriteSocketRouteDialog {
        id: overwriteDialog
        objectName: "overwriteDialog"
        anchors.fill: parent
        model: rippleData.overwriteModel
        onCancel: {
            rippleData.clearData();
            ioSelector.stopRipple();
        }
        onOverwrite: {
            if (rippleData.rippleUnrouteEnabled)
                routingManager.rippleUnroute(rippleData.routingModel, false);
            else
                routingManager.rippleRoute(rippleData.routingModel);
            overwriteDialog.hide();
            rippleData.clearData();
            ioSelector.stopRipple();
        }
    }
}
