import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// The recall safes of a strip, block by block in the order of the signal: a tap on a block
// toggles its safe. Blocks a strip type does not have are dimmed and take no taps.
Item {
    id: controls

    property QtObject safeObject: null
    property QtObject socketProperties: null
    property QtObject inputReceiverObject: null
    property QtObject outputObject: null
    property int channelType: Kestrune.StripTypeAll
    property bool isStereo: false
    property real blockWidth: metrics.stripWidth
    property real blockHeight: metrics.controlSizeExtraLarge
    readonly property bool allSafesEnabled: util.allSafesEnabled(safeObject, socketProperties, inputReceiverObject,
                                                                 channelType)
    property color safeEnabledBlockColor: colors.safe
    property color safeDisabledBlockColor: colors.channelLightBg
    property bool showPadlocks: true
    property bool separateCGChannelName: false
    property bool cgChannelNameSafeEnabled: false

    readonly property bool isAll: channelType === Kestrune.StripTypeAll
    readonly property bool isControlGroup: channelType === Kestrune.StripTypeControlGroup
    readonly property real blockSpacing: metrics.stripBlockSpacing
    readonly property real halfWidth: (blockWidth - blockSpacing) / 2

    signal cgChannelNameControlClicked()

    function enableAllSafes(enable) {
        util.enableAllSafes(safeObject, socketProperties, inputReceiverObject, channelType, enable);
    }

    function isOneOf(types) {
        return isAll || types.indexOf(channelType) !== -1;
    }

    function safe(name) {
        return safeObject ? safeObject[name] : false;
    }

    function toggle(name) {
        if (safeObject)
            safeObject[name] = !safeObject[name];
    }

    // The routed senders of the inputs, or what the socket-properties scope calls itself.
    function socketText() {
        var receiver = inputReceiverObject;
        var left = receiver ? receiver.leftSocket : null;
        if (left && left.isRouted && left.senderSocket) {
            var text = left.senderSocket.name + " " + left.senderSocket.number + "\n";
            var right = receiver.rightSocket;
            if (isStereo && right && right.isRouted && right.senderSocket)
                text += right.senderSocket.name + " " + right.senderSocket.number + "\n";
            return text + qsTr("Socket Properties") + phrase.isTranslatable;
        }
        return socketProperties ? socketProperties.scopeText : "";
    }

    ChannelSafeUtil {
        id: util
    }

    Row {
        spacing: metrics.marginMedium

        CopyColumn {
            header: qsTr("Sources") + phrase.isTranslatable

            SafeControlsBlock {
                owner: controls
                objectName: "stereoSafeBlock"
                text: qsTr("Mono/Stereo & AMM") + phrase.isTranslatable
                safeName: "channelStereoSafeEnabled"
                enabled: controls.isOneOf([Kestrune.StripTypeInput, Kestrune.StripTypeAux, Kestrune.StripTypeGroup,
                                           Kestrune.StripTypeMaster])
            }
            SafeBlock {
                objectName: "socketSafeBlock"
                width: controls.blockWidth
                height: controls.blockHeight
                text: controls.socketText()
                locked: controls.socketProperties ? controls.socketProperties.enabled : false
                enabled: controls.socketProperties ? controls.socketProperties.editable : false
                showPadlock: controls.showPadlocks
                safeEnabledBlockColor: controls.safeEnabledBlockColor
                safeDisabledBlockColor: controls.safeDisabledBlockColor
                onClicked: controls.socketProperties.enabled = !controls.socketProperties.enabled
            }
            SafeControlsBlock {
                owner: controls
                objectName: "inputRouteSafeBlock"
                text: qsTr("Input Route") + phrase.isTranslatable
                safeName: "inputRouteSafeEnabled"
                enabled: controls.isOneOf([Kestrune.StripTypeInput])
            }
            SafeControlsBlock {
                owner: controls
                objectName: "busModeSafeBlock"
                text: qsTr("Bus Mode") + phrase.isTranslatable
                safeName: "busModeSafeEnabled"
                enabled: controls.isOneOf([Kestrune.StripTypeAux, Kestrune.StripTypeGroup])
            }
            SafeControlsBlock {
                owner: controls
                objectName: "controlGroupMembersSafeBlock"
                text: qsTr("CG Members") + phrase.isTranslatable
                safeName: "controlGroupMembersSafeEnabled"
                enabled: controls.isOneOf([Kestrune.StripTypeControlGroup])
            }
        }

        CopyArrow {}

        CopyColumn {
            header: qsTr("Input Processing") + phrase.isTranslatable

            SafeControlsBlock {
                owner: controls
                objectName: "channelNameSafeBlock"
                text: qsTr("Channel Name") + phrase.isTranslatable
                safeName: "channelNameSafeEnabled"
            }
            SafeBlock {
                objectName: "cgNameSafeBlock"
                visible: controls.separateCGChannelName
                width: controls.blockWidth
                height: visible ? controls.blockHeight : 0
                text: qsTr("CG Name") + phrase.isTranslatable
                locked: controls.cgChannelNameSafeEnabled
                showPadlock: controls.showPadlocks
                safeEnabledBlockColor: controls.safeEnabledBlockColor
                safeDisabledBlockColor: controls.safeDisabledBlockColor
                onClicked: controls.cgChannelNameControlClicked()
            }
            SafeControlsBlock {
                owner: controls
                objectName: "filtersSafeBlock"
                text: qsTr("Filters") + phrase.isTranslatable
                safeName: "filtersSafeEnabled"
                enabled: !controls.isControlGroup
            }
            SafeControlsBlock {
                owner: controls
                objectName: "balanceAndWidthSafeBlock"
                text: qsTr("Balance & Width") + phrase.isTranslatable
                safeName: "balanceAndWidthSafeEnabled"
                enabled: controls.isOneOf([Kestrune.StripTypeInput])
            }
            Row {
                spacing: controls.blockSpacing

                SafeControlsBlock {

                    owner: controls
                    objectName: "trimSafeBlock"
                    width: controls.halfWidth
                    text: qsTr("Trim") + phrase.isTranslatable
                    safeName: "trimSafeEnabled"
                    enabled: !controls.isControlGroup
                }
                SafeControlsBlock {
                    owner: controls
                    objectName: "delaySafeBlock"
                    width: controls.halfWidth
                    text: qsTr("Delay") + phrase.isTranslatable
                    safeName: "delaySafeEnabled"
                    lockPosition: SafeBlock.Right
                    enabled: !controls.isControlGroup
                }
            }
            SafeControlsBlock {
                owner: controls
                objectName: "valvoraSafeBlock"
                text: qsTr("Valvora") + phrase.isTranslatable
                safeName: "valvoraSafeEnabled"
                enabled: !controls.isControlGroup
            }
        }

        CopyArrow {}

        CopyColumn {
            header: qsTr("Insert") + phrase.isTranslatable
            letter: "A"

            SafeControlsBlock {
                owner: controls
                objectName: "preInsertSafeBlock"
                height: controls.blockHeight * 2 + controls.blockSpacing
                text: qsTr("Send & Return") + phrase.isTranslatable
                safeName: "preInsertSafeEnabled"
                locked: enabled && controls.safe(safeName)
                enabled: !controls.isControlGroup
            }
        }

        CopyArrow {}

        CopyColumn {
            header: qsTr("Channel Processing") + phrase.isTranslatable

            SafeControlsBlock {
                owner: controls
                objectName: "equaliserSafeBlock"
                text: qsTr("Equaliser") + phrase.isTranslatable
                safeName: "equaliserSafeEnabled"
                enabled: !controls.isControlGroup
            }
            SafeControlsBlock {
                owner: controls
                objectName: "dynamics1SafeBlock"
                text: qsTr("Dynamics 1") + phrase.isTranslatable
                safeName: "multiDynamicsSafeEnabled"
                enabled: !controls.isControlGroup
            }
            SafeControlsBlock {
                owner: controls
                objectName: "dynamics2SafeBlock"
                text: qsTr("Dynamics 2") + phrase.isTranslatable
                safeName: "keyedDynamicsSafeEnabled"
                enabled: !controls.isControlGroup
            }
        }

        CopyArrow {}

        CopyColumn {
            header: qsTr("Insert") + phrase.isTranslatable
            letter: "B"

            SafeControlsBlock {
                owner: controls
                objectName: "postInsertSafeBlock"
                height: controls.blockHeight * 2 + controls.blockSpacing
                text: qsTr("Send & Return") + phrase.isTranslatable
                safeName: "postInsertSafeEnabled"
                locked: enabled && controls.safe(safeName)
                enabled: !controls.isControlGroup
            }
        }

        CopyArrow {}

        CopyColumn {
            header: qsTr("Outputs") + phrase.isTranslatable

            SafeControlsBlock {
                owner: controls
                objectName: "auxSendsSafeBlock"
                text: qsTr("Aux Sends") + phrase.isTranslatable
                safeName: "auxSendsSafeEnabled"
                enabled: controls.isOneOf([Kestrune.StripTypeInput])
            }
            SafeControlsBlock {
                owner: controls
                objectName: "groupAssignsSafeBlock"
                text: qsTr("Group Assigns") + phrase.isTranslatable
                safeName: "groupAssignsSafeEnabled"
                enabled: controls.isOneOf([Kestrune.StripTypeInput, Kestrune.StripTypeGroup])
            }
            SafeControlsBlock {
                owner: controls
                objectName: "directOutsSafeBlock"
                text: qsTr("Direct Outs") + phrase.isTranslatable
                safeName: "directOutsSafeEnabled"
                enabled: !controls.isControlGroup
            }
            Row {
                spacing: controls.blockSpacing

                SafeControlsBlock {

                    owner: controls
                    objectName: "muteSafeBlock"
                    width: controls.halfWidth
                    text: qsTr("Mute") + phrase.isTranslatable
                    safeName: "muteSafeEnabled"
                }
                SafeControlsBlock {
                    owner: controls
                    objectName: "faderSafeBlock"
                    width: controls.halfWidth
                    text: qsTr("Fader") + phrase.isTranslatable
                    safeName: "faderSafeEnabled"
                    lockPosition: SafeBlock.Right
                }
            }
            SafeControlsBlock {
                owner: controls
                objectName: "panSafeBlock"
                text: qsTr("Pan &\nLCR Blend") + phrase.isTranslatable
                safeName: "panSafeEnabled"
                enabled: controls.isOneOf([Kestrune.StripTypeInput])
            }
        }
    }
}
