import QtQuick 2.15
import kestrune 1.0

// What the routing view works out about devices: their labels, whether send and return can be
// routed together on the shown device, and where a channel socket is routed to.
QtObject {
    id: functions

    // The route being edited and the device on display.
    property int routeSelectionType: RouteSelectionType.NoRoute
    property int routeSelectionMode: RouteSelection.SelectSender
    property var selectedDevice: null

    // The label of a device type; shortened where the list has a short form. Unknown types
    // give an empty text.
    function deviceName(deviceType, shortened) {
        switch (deviceType) {
        case DeviceType.LocalIO:
            return qsTr("Analogue");
        case DeviceType.GraphicEq:
            return shortened ? qsTr("GEQs") : qsTr("Graphic EQs");
        case DeviceType.Channel:
            return shortened ? qsTr("Ch Outs") : qsTr("Channel Outputs");
        case DeviceType.Insert:
            return qsTr("Insert");
        case DeviceType.SideChain:
            return qsTr("Side Chain");
        case DeviceType.Aes:
            return qsTr("AES/EBU");
        case DeviceType.Effect:
            return qsTr("Effects");
        case DeviceType.Matrix:
            return qsTr("Matrix");
        case DeviceType.SignalGenerator:
            return shortened ? qsTr("Oscs") : qsTr("Oscillators");
        case DeviceType.PortixMadi:
            return qsTr("Portix MADI");
        case DeviceType.AnalogToDigitalConverter:
            return qsTr("ADC");
        case DeviceType.DigitalToAnalogConverter:
            return qsTr("DAC");
        case DeviceType.MicrophoneInput:
            return qsTr("Mic In");
        case DeviceType.Madi:
            return qsTr("MADI");
        case DeviceType.StageboxK1:
            return qsTr("Stagebox K1");
        case DeviceType.StageboxK2:
            return qsTr("Stagebox K2");
        case DeviceType.StageboxK3:
            return qsTr("Stagebox K3");
        case DeviceType.StageboxK4:
            return shortened ? qsTr("StgBx K4") : qsTr("Stagebox K4");
        case DeviceType.StageboxK5:
            return shortened ? qsTr("StgBx K5") : qsTr("Stagebox K5");
        case DeviceType.StageboxK6:
            return qsTr("StageboxK6");
        case DeviceType.Dante:
            return qsTr("Dante");
        case DeviceType.Razid:
            return qsTr("RAZID");
        case DeviceType.Aviom:
            return qsTr("Aviom");
        case DeviceType.SoundGrid:
            return qsTr("Waves");
        case DeviceType.Hydra:
            return qsTr("Hydra");
        case DeviceType.Automixer:
            return qsTr("AMM");
        case DeviceType.DurivEvuduMe:
            return qsTr("EXO ME");
        case DeviceType.V2424:
            return qsTr("V2424");
        case DeviceType.K7StageRack:
            return qsTr("Stagebox K7");
        case DeviceType.K8WallRack:
        case DeviceType.K8WallLcdRack:
            return qsTr("Stagebox K8");
        default:
            return "";
        }
    }

    // Whether the shown device takes a send and its return together for the route being
    // edited; the argument is not looked at. The scene's copy of the routing helper's rule.
    function autoRouteEnabledForDevice(device) {
        if (!selectedDevice)
            return false;
        const type = selectedDevice.deviceType;
        switch (routeSelectionType) {
        case RouteSelectionType.PreInsertSendRoute:
        case RouteSelectionType.PreInsertReturnRoute:
        case RouteSelectionType.PostInsertSendRoute:
        case RouteSelectionType.PostInsertReturnRoute:
            return type === DeviceType.Effect || type === DeviceType.GraphicEq;
        case RouteSelectionType.RecordingInsertSendRoute:
        case RouteSelectionType.RecordingInsertReturnRoute:
            return type === DeviceType.LocalIO || type === DeviceType.Aes || type === DeviceType.PortixMadi
                    || type === DeviceType.AnalogToDigitalConverter || type === DeviceType.DigitalToAnalogConverter
                    || type === DeviceType.Madi || (type >= DeviceType.StageboxK1 && type <= DeviceType.StageboxK6)
                    || type === DeviceType.Dante;
        default:
            return false;
        }
    }

    // The port and the device that hold what a channel socket is routed to or, when it is not
    // routed, the first device of the default type; either may be null.
    function findPortAndDeviceForSocket(socket, defaultDeviceType) {
        const ports = ioModel ? ioModel.ports : null;
        const count = ports ? ports.count : 0;
        if (socket && socket.isRouted) {
            for (let row = 0; row < count; ++row) {
                const port = ports.portAt(row);
                const device = routedDeviceOn(port, socket);
                if (device)
                    return { "port": port, "device": device };
            }
        }
        if (defaultDeviceType !== undefined && defaultDeviceType !== DeviceType.None) {
            for (let row = 0; row < count; ++row) {
                const port = ports.portAt(row);
                const devices = port.devices;
                for (let index = 0; devices && index < devices.count; ++index) {
                    const device = devices.deviceAt(index);
                    if (device && device.deviceType === defaultDeviceType)
                        return { "port": port, "device": device };
                }
            }
        }
        return { "port": null, "device": null };
    }

    // In receiver mode the channel socket is a sender: the first device holding a receiver it
    // feeds. In sender mode it is a receiver: the device of the sender feeding it.
    function routedDeviceOn(port, socket) {
        if (routeSelectionMode === RouteSelection.SelectReceiver) {
            if (socket.receiverSocketAt === undefined)
                return null;
            const receivers = typeof socket.receiverSocketCount === "function" ? socket.receiverSocketCount()
                                                                               : socket.receiverSocketCount;
            for (let index = 0; index < receivers; ++index) {
                const device = port.findDeviceForReceiverSocket(socket.receiverSocketAt(index));
                if (device)
                    return device;
            }
            return null;
        }
        return socket.senderSocket ? port.findDeviceForSenderSocket(socket.senderSocket) : null;
    }
}
