import QtQuick 2.15
import kestrune 1.0
import Kestrune.Components 1.0

// The input block of a channel strip: the senders feeding the channel (or its name), the
// input meters, the socket gain, the trim and the delay with their recall-safe marks, and up
// to eight status icons filled from the bottom right.
StripBlock {
    id: inputBlock

    // The channel facade.
    property QtObject channel: null
    property color titleColor: "transparent"
    property bool socketPropertiesSafe: false
    property bool inputRouteSafe: false
    property bool trimSafe: false
    property bool delaySafe: false

    readonly property int channelType: channel ? channel.type : Kestrune.StripTypeEmpty
    readonly property bool isInput: channelType === Kestrune.StripTypeInput
    readonly property bool isSolo: channelType === Kestrune.StripTypeSolo
    readonly property bool isMaster: channelType === Kestrune.StripTypeMaster
    readonly property bool isMonoSolo: isSolo && channel.stereoMode === 0
    readonly property QtObject input: channel ? channel.input : null
    readonly property QtObject sockets: channel ? channel.inputSockets : null
    readonly property bool hasSocketGain: sockets ? sockets.hasGainProperty : false
    readonly property real trim: input ? input.trim : 0
    readonly property bool gainTrackingOn: input ? input.gainTrackingEnabled : false
    readonly property real delay: input ? input.delay : 0
    readonly property bool delayOn: input ? input.delayEnabled : false

    readonly property bool showTrim: !isSolo && (Math.abs(trim) >= 0.1 || gainTrackingOn
                                                 || (!hasSocketGain && (!isInput || (sockets && sockets.isRouted))))
    readonly property bool showDelay: delayOn && delay > 0 && litIcons.length < 6

    // The lit status icons in the order they fill the grid.
    readonly property var litIcons: {
        const icons = [];
        if (channel && channel.valvora && channel.valvora.enabled)
            icons.push("img/inputblock/valvora");
        if (sockets && sockets.hasPadProperty && sockets.padEnabled)
            icons.push("img/inputblock/inputpad");
        if (gainTrackingOn)
            icons.push("img/inputblock/gaintracking");
        if (input && input.polarity !== Input.NotReversed)
            icons.push("img/inputblock/polarity");
        if (sockets && sockets.hasPhantomProperty && sockets.phantomEnabled)
            icons.push("img/inputblock/phantompower");
        if (channel && channel.recordingInsert && channel.recordingInsert.enabled)
            icons.push("img/inputblock/recording-insert");
        if (channel && channel.postInsert && channel.postInsert.enabled)
            icons.push("img/inputblock/insert-b");
        if (channel && channel.preInsert && channel.preInsert.enabled)
            icons.push("img/inputblock/insert-a");
        return icons;
    }

    function senderName(socket) {
        return socket && socket.isRouted && socket.senderSocket ? socket.senderSocket.fullName : "";
    }

    implicitWidth: metrics.stripWidth
    implicitHeight: metrics.stripBlockHeightLarge

    Rectangle {
        id: titleRow
        anchors.left: parent.left
        anchors.right: parent.right
        height: title.implicitHeight + 2 * metrics.marginExtraSmall
        color: inputBlock.titleColor

        ChannelStripTitle {
            id: title
            objectName: "inputTitle"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: metrics.marginSmall
            anchors.verticalCenter: parent.verticalCenter
            inputObject: inputBlock.input
            isStereo: inputBlock.isInput && inputBlock.channel.isStereo
            safeEnabled: inputBlock.inputRouteSafe
            title1: inputBlock.isInput ? inputBlock.senderName(inputBlock.sockets ? inputBlock.sockets.leftSocket : null)
                                       : (inputBlock.channel ? inputBlock.channel.name : "")
            title2: inputBlock.isInput ? inputBlock.senderName(inputBlock.sockets ? inputBlock.sockets.rightSocket : null) : ""
        }
    }

    Item {
        id: meters
        anchors.left: parent.left
        anchors.leftMargin: metrics.marginSmall
        anchors.top: titleRow.bottom
        anchors.topMargin: metrics.marginSmall
        anchors.bottom: parent.bottom
        anchors.bottomMargin: metrics.marginSmall
        width: inputBlock.isMonoSolo ? monoMeter.width : meterGroup.width

        Meter {
            id: monoMeter
            objectName: "inputMonoMeter"
            visible: inputBlock.isMonoSolo
            width: metrics.meterThicknessSmall
            height: parent.height
            model: inputBlock.isMonoSolo && inputBlock.input ? inputBlock.input.meter : null
        }

        StereoMeter {
            id: meterGroup
            objectName: "inputMeters"
            visible: !inputBlock.isMonoSolo
            height: parent.height
            meterWidth: metrics.meterThicknessSmall
            model: !inputBlock.isMonoSolo && inputBlock.input ? inputBlock.input.meter : null
            mode: inputBlock.isMaster && inputBlock.channel.stereoMode >= 2 ? inputBlock.channel.stereoMode : 1
        }
    }

    Column {
        anchors.left: meters.right
        anchors.leftMargin: metrics.marginSmall
        anchors.right: parent.right
        anchors.rightMargin: metrics.marginSmall
        anchors.top: titleRow.bottom
        anchors.topMargin: metrics.marginExtraSmall
        spacing: metrics.marginExtraSmall

        UnitFormatter {
            id: gainText
            unit: Unit.Decibel
            valuePrecision: 1
            value: inputBlock.sockets ? inputBlock.sockets.gain : 0
        }
        UnitFormatter {
            id: trimText
            unit: Unit.Decibel
            valuePrecision: 1
            value: inputBlock.trim
        }
        UnitFormatter {
            id: delayText
            unit: Unit.Time
            value: inputBlock.delay
        }

        ValueRow {
            objectName: "socketGainRow"
            visible: inputBlock.hasSocketGain || inputBlock.socketPropertiesSafe
            safe: inputBlock.socketPropertiesSafe
            valueText: inputBlock.hasSocketGain ? gainText.valueString + " " + gainText.unitString : ""
            caption: inputBlock.hasSocketGain ? qsTr("Gain") + phrase.isTranslatable : ""
        }
        ValueRow {
            objectName: "trimRow"
            visible: inputBlock.showTrim || inputBlock.trimSafe
            safe: inputBlock.trimSafe
            valueText: inputBlock.showTrim ? trimText.valueString + " " + trimText.unitString : ""
            caption: inputBlock.showTrim ? qsTr("Trim") + phrase.isTranslatable : ""
        }
        ValueRow {
            objectName: "delayRow"
            visible: inputBlock.showDelay || inputBlock.delaySafe
            safe: inputBlock.delaySafe
            valueText: inputBlock.showDelay ? delayText.valueString + " " + delayText.unitString : ""
            caption: inputBlock.showDelay ? qsTr("Delay") + phrase.isTranslatable : ""
        }
    }

    Item {
        id: statusIcons

        readonly property real iconSize: metrics.controlSizeSmall / 2
        readonly property real step: iconSize + metrics.marginExtraSmall

        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: metrics.marginSmall
        width: 4 * step - metrics.marginExtraSmall
        height: 2 * step - metrics.marginExtraSmall

        // Two rows of four, the first lit icon at the bottom right, then leftwards and up.
        Repeater {
            model: 8

            Image {
                objectName: "statusIcon" + index
                x: statusIcons.width - statusIcons.iconSize - (index % 4) * statusIcons.step
                y: statusIcons.height - statusIcons.iconSize - Math.floor(index / 4) * statusIcons.step
                width: statusIcons.iconSize
                height: width
                fillMode: Image.PreserveAspectFit
                source: index < inputBlock.litIcons.length ? inputBlock.litIcons[index] : ""
            }
        }
    }

    // A value with its caption and, while recall-safe, the safe mark before it.
    component ValueRow: Row {
        property bool safe: false
        property string valueText
        property string caption

        spacing: metrics.marginExtraSmall

        SafeCircle {
            visible: parent.safe
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: parent.objectName + "Value"
            anchors.verticalCenter: parent.verticalCenter
            text: parent.valueText
            color: colors.lightText
            font.pixelSize: metrics.fontSizeSmall
        }
        Text {
            objectName: parent.objectName + "Caption"
            anchors.verticalCenter: parent.verticalCenter
            text: parent.caption
            color: colors.lightGrey
            font.pixelSize: metrics.fontSizeExtraSmall
        }
    }
}
