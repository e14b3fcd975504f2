import QtQuick 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Kestrune.ResponseCurves 1.0
import "WheelEventInterpreter.js" as WheelEventInterpreter

// The output block of a channel strip: the name, the gang colour, the mute and solo bar, the
// bus-assign and control-group marks, the total gain, an optional panner and the output
// meters. Control and the wheel move the fader along the fader law; Control, Alt and the
// wheel move the pan.
StripBlock {
    id: outputBlock

    // The channel facade.
    property QtObject channel: null
    property bool faderSafe: false
    property bool muteSafe: false
    property bool panSafe: false
    property bool showPanner: false
    property bool showPannerValue: false
    property bool hasBusAssigns: false
    property bool showMeter: true
    // The input meters take the output meters' place.
    property bool showInputMeters: false

    readonly property int channelType: channel ? channel.type : Kestrune.StripTypeEmpty
    readonly property bool isMaster: channelType === Kestrune.StripTypeMaster
    readonly property bool isMonoSolo: channelType === Kestrune.StripTypeSolo && channel.stereoMode === 0
    readonly property QtObject output: channel ? channel.output : null
    readonly property QtObject pan: output ? output.pan : null
    readonly property bool automixerActive: channel && channel.channelAutomixer ? channel.channelAutomixer.active : false
    readonly property QtObject meterObject: {
        if (!channel)
            return null;
        if (showInputMeters)
            return channel.input ? channel.input.meter : null;
        return output ? output.meter : null;
    }

    implicitWidth: metrics.stripWidth
    implicitHeight: metrics.outputBlockHeight

    onWheel: {
        if (!(wheel.modifiers & Qt.ControlModifier) || !channel) {
            wheel.accepted = false;
            return;
        }
        const step = WheelEventInterpreter.yDelta(wheel);
        if (wheel.modifiers & Qt.AltModifier) {
            if (pan)
                pan.balance = pan.balance + step;
        } else {
            channel.faderGain = FaderResponseCurve.calculateOffset(channel.faderGain, step);
        }
        wheel.accepted = true;
    }

    // The meter group's sides: the left shows the right side while the automixer is active.
    QtObject {
        id: meterSides
        readonly property QtObject left: outputBlock.meterObject
                                         ? (outputBlock.automixerActive ? outputBlock.meterObject.right
                                                                        : outputBlock.meterObject.left) : null
        readonly property QtObject right: outputBlock.meterObject ? outputBlock.meterObject.right : null
        readonly property QtObject center: outputBlock.meterObject && outputBlock.meterObject.center !== undefined
                                           ? outputBlock.meterObject.center : null
    }

    GangIndicator {
        objectName: "gangColourBar"
        visible: outputBlock.channel ? outputBlock.channel.belongsToGang : false
        anchors.top: parent.top
        gangColor: outputBlock.channel ? outputBlock.channel.gangColor : "transparent"
    }

    Text {
        id: nameText
        objectName: "outputName"
        anchors.left: parent.left
        anchors.right: meters.left
        anchors.top: parent.top
        anchors.margins: metrics.marginSmall
        text: outputBlock.channel ? outputBlock.channel.name : ""
        color: colors.lightText
        font.pixelSize: metrics.fontSizeMedium
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: metrics.marginSmall
        anchors.top: nameText.bottom
        anchors.topMargin: metrics.marginExtraSmall
        spacing: metrics.marginExtraSmall

        SafeCircle {
            objectName: "outputSafe"
            visible: outputBlock.faderSafe || outputBlock.muteSafe
            anchors.verticalCenter: parent.verticalCenter
        }
        Image {
            objectName: "busAssignIcon"
            visible: outputBlock.hasBusAssigns
            width: metrics.controlSizeSmall / 2
            height: width
            fillMode: Image.PreserveAspectFit
            source: "img/outputblock/busassign"
        }
        Image {
            objectName: "controlGroupIcon"
            visible: outputBlock.channel ? outputBlock.channel.inControlGroup : false
            width: metrics.controlSizeSmall / 2
            height: width
            fillMode: Image.PreserveAspectFit
            source: "img/outputblock/controlgroup"
        }
    }

    UnitFormatter {
        id: gainText
        unit: Unit.Decibel
        valuePrecision: 1
        value: outputBlock.channel ? outputBlock.channel.totalGain : 0
    }

    Text {
        objectName: "totalGain"
        anchors.left: parent.left
        anchors.leftMargin: metrics.marginSmall
        anchors.bottom: panner.visible ? panner.top : indicator.top
        anchors.bottomMargin: metrics.marginSmall
        text: gainText.valueString + " " + gainText.unitString
        color: colors.lightText
        font.pixelSize: metrics.fontSizeMedium
    }

    // Made only when asked: the pan indicator draws through textures the scene shares.
    Loader {
        id: panner
        objectName: "outputPannerLoader"
        active: outputBlock.showPanner && outputBlock.pan !== null
        visible: active
        anchors.left: parent.left
        anchors.right: meters.left
        anchors.margins: metrics.marginSmall
        anchors.bottom: indicator.top
        anchors.bottomMargin: metrics.marginSmall
        height: item ? item.implicitHeight : 0

        sourceComponent: Panner {
            objectName: "outputPanner"
            value: outputBlock.pan ? outputBlock.pan.balance : 0
            safe: outputBlock.panSafe
            showValue: outputBlock.showPannerValue
        }
    }

    Item {
        id: meters
        visible: outputBlock.showMeter && outputBlock.meterObject !== null
        anchors.right: parent.right
        anchors.rightMargin: metrics.marginSmall
        anchors.top: parent.top
        anchors.topMargin: metrics.marginSmall
        anchors.bottom: indicator.top
        anchors.bottomMargin: metrics.marginSmall
        width: visible ? (outputBlock.isMonoSolo ? monoMeter.width : meterGroup.width) : 0

        Meter {
            id: monoMeter
            objectName: "outputMonoMeter"
            visible: outputBlock.isMonoSolo
            width: metrics.meterThicknessSmall
            height: parent.height
            model: outputBlock.isMonoSolo ? outputBlock.meterObject : null
        }

        StereoMeter {
            id: meterGroup
            objectName: "outputMeters"
            visible: !outputBlock.isMonoSolo
            height: parent.height
            meterWidth: metrics.meterThicknessSmall
            model: outputBlock.isMonoSolo ? null : meterSides
            mode: outputBlock.isMaster && outputBlock.channel.stereoMode >= 2 ? outputBlock.channel.stereoMode : 1
        }
    }

    MuteSoloIndicator {
        id: indicator
        objectName: "muteSoloIndicator"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 4
        muteEnabled: outputBlock.channel ? outputBlock.channel.muteEnabled : false
        soloEnabled: outputBlock.channel ? outputBlock.channel.soloEnabled : false
    }
}
