import QtQuick 2.15
import kestrune 1.0

// The preamp controls of the senders routed to the channel sockets being routed, on the four
// side rotaries: gain and pad, phantom power or tone frequency, trim, and the mic/line switch.
// A change made on the first sender is copied to the right and centre senders, so that the
// legs of a stereo or three-leg input stay equal.
RotaryControlColumn {
    id: column

    property var audioReceiverObject: null
    property var insertObject: null
    property var senderSockets: []
    property bool routingViewActive: false

    readonly property var senderSocket: proxyOf(0)
    readonly property var senderSocketRight: proxyOf(1)
    readonly property var senderSocketCenter: proxyOf(2)

    readonly property bool insertGiven: insertObject !== null && insertObject !== undefined
    readonly property bool senderIsExternal: senderSocket !== null && senderSocket.socketType !== SocketType.Internal

    function proxyOf(index) {
        if (!senderSockets || senderSockets.length <= index)
            return null;
        var receiver = senderSockets[index];
        return receiver && receiver.senderSocket ? receiver.senderSocket : null;
    }

    // The right and centre senders that exist.
    function linkedSenders() {
        var linked = [];
        if (senderSocketRight)
            linked.push(senderSocketRight);
        if (senderSocketCenter)
            linked.push(senderSocketCenter);
        return linked;
    }

    function copyToLinked(property, value) {
        var linked = linkedSenders();
        for (var i = 0; i < linked.length; ++i)
            linked[i][property] = value;
    }

    function changeGain(valueChange) {
        if (audioReceiverObject && audioReceiverObject.leftSocket
                && audioReceiverObject.leftSocket.senderSocket === senderSocket) {
            audioReceiverObject.updateInputGain(valueChange);
            return;
        }
        senderSocket.gain = senderSocket.gain + valueChange / 2;
        var linked = linkedSenders();
        for (var i = 0; i < linked.length; ++i) {
            if (linked[i].hasGainProperty)
                linked[i].gain = senderSocket.gain;
        }
    }

    function changeFrequency(valueChange) {
        if (!senderSocket.hasFrequencyProperty)
            return;
        // About 2.5 % of the current frequency a step; Math.round takes halves up.
        senderSocket.frequency = senderSocket.frequency + Math.round(senderSocket.frequency / 40 * valueChange);
        copyToLinked("frequency", senderSocket.frequency);
    }

    function changeTrim(valueChange) {
        if (senderSocket.hasTrimProperty) {
            senderSocket.trim = senderSocket.trim + valueChange / 5;
            copyToLinked("trim", senderSocket.trim);
        } else if (insertGiven && senderIsExternal) {
            insertObject.returnTrim = insertObject.returnTrim + valueChange / 5;
        }
    }

    rotaryIndicator1: senderSocket === null ? emptyIndicator
                      : senderSocket.hasGainProperty ? gainIndicator
                      : senderSocket.hasTrimProperty || (insertGiven && senderIsExternal) ? trimIndicator
                      : emptyIndicator
    rotaryIndicator2: senderSocket === null ? emptyIndicator
                      : senderSocket.hasPhantomPowerProperty ? phantomIndicator
                      : senderSocket.hasFrequencyProperty ? frequencyIndicator
                      : emptyIndicator
    rotaryIndicator3: senderSocket !== null && senderSocket.hasGainProperty && insertGiven && senderIsExternal
                      ? trimIndicator : emptyIndicator
    rotaryIndicator4: senderSocket !== null && senderSocket.hasMicLineInSwitchProperty ? micLineIndicator
                                                                                        : emptyIndicator

    Component {
        id: emptyIndicator

        RotaryIndicator {
            objectName: "emptyIndicator"
            active: false
            secondaryEnabled: false
            color: colors.transparent
            showPrimaryBackground: false
            showSecondaryBackground: false
        }
    }

    Component {
        id: gainIndicator

        RotaryIndicator {
            objectName: "gainIndicator"
            readonly property bool hasPad: column.senderSocket !== null && column.senderSocket.hasPadProperty
            color: colors.inputBlockLed
            primaryUnit: Unit.Decibel
            primaryValue: column.senderSocket !== null && column.senderSocket.hasGainProperty ? column.senderSocket.gain
                                                                                              : 0.0
            primaryHintText: qsTr("Gain") + phrase.isTranslatable
            secondaryEnabled: hasPad
            secondaryPrefixText: (column.senderSocket !== null && column.senderSocket.pad ? qsTr("Pad On") : qsTr("Pad Off"))
                                 + phrase.isTranslatable
            secondaryHintText: (column.senderSocket !== null && column.senderSocket.pad ? qsTr("Click to disable")
                                                                                        : qsTr("Click to enable"))
                               + phrase.isTranslatable
            secondaryShowZeroValue: false
            active: column.senderSocket !== null && column.senderSocket.hasGainProperty && column.routingViewActive
            showPrimaryBackground: touched
            showSecondaryBackground: touched

            onRotaryPressed: {
                if (!hasPad)
                    return;
                column.senderSocket.pad = !column.senderSocket.pad;
                column.copyToLinked("pad", column.senderSocket.pad);
            }
            onPrimaryControlChanged: column.changeGain(valueChange)
        }
    }

    Component {
        id: frequencyIndicator

        RotaryIndicator {
            objectName: "frequencyIndicator"
            color: colors.inputBlockLed
            primaryUnit: Unit.None
            primaryValue: column.senderSocket !== null ? column.senderSocket.frequency : 0
            primarySuffixText: qsTr("Hz") + phrase.isTranslatable
            primaryValuePrecision: 0
            primaryHintText: qsTr("Frequency") + phrase.isTranslatable
            active: column.routingViewActive
            showPrimaryBackground: touched

            onPrimaryControlChanged: column.changeFrequency(valueChange)
        }
    }

    Component {
        id: phantomIndicator

        RotaryIndicator {
            objectName: "phantomIndicator"
            readonly property bool anyOn: (column.senderSocket !== null && column.senderSocket.phantomPower)
                                          || (column.senderSocketRight !== null && column.senderSocketRight.phantomPower)
                                          || (column.senderSocketCenter !== null && column.senderSocketCenter.phantomPower)
            color: colors.secondSocketRotary
            primaryPrefixText: (anyOn ? qsTr("On") : qsTr("Off")) + phrase.isTranslatable
            primaryShowZeroValue: false
            primaryValue: 0
            primaryHintText: qsTr("+48V Phantom") + phrase.isTranslatable
            active: column.senderSocket !== null && column.senderSocket.hasPhantomPowerProperty && column.routingViewActive
            showPrimaryBackground: touched

            onRotaryPressed: {
                if (!column.senderSocket.hasPhantomPowerProperty)
                    return;
                column.senderSocket.phantomPower = !column.senderSocket.phantomPower;
                column.copyToLinked("phantomPower", column.senderSocket.phantomPower);
            }
        }
    }

    Component {
        id: trimIndicator

        RotaryIndicator {
            objectName: "trimIndicator"
            color: colors.inputChannel
            primaryUnit: Unit.Decibel
            primaryValue: column.senderSocket !== null && column.senderSocket.hasTrimProperty ? column.senderSocket.trim
                          : column.insertGiven ? column.insertObject.returnTrim : 0
            primaryHintText: (column.insertGiven ? qsTr("Return Trim") : qsTr("Trim")) + phrase.isTranslatable
            active: column.routingViewActive
            showPrimaryBackground: touched

            onPrimaryControlChanged: column.changeTrim(valueChange)
        }
    }

    Component {
        id: micLineIndicator

        RotaryIndicator {
            objectName: "micLineIndicator"
            readonly property bool mic: column.senderSocket !== null && column.senderSocket.socketSwitchedToMic
            color: colors.inputBlockLed
            primaryPrefixText: (mic ? qsTr("Mic") : qsTr("Line In")) + phrase.isTranslatable
            primaryHintText: (mic ? qsTr("Switch to Line In") : qsTr("Switch to Mic")) + phrase.isTranslatable
            primaryShowZeroValue: false
            primaryValue: 0
            active: column.routingViewActive
            showPrimaryBackground: touched

            onRotaryPressed: {
                if (!column.senderSocket.hasMicLineInSwitchProperty)
                    return;
                column.senderSocket.socketSwitchedToMic = !column.senderSocket.socketSwitchedToMic;
                column.copyToLinked("socketSwitchedToMic", column.senderSocket.socketSwitchedToMic);
            }
        }
    }
}
