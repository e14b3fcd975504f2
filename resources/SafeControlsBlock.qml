import QtQuick 2.15

// A block of the safe controls over one named safe of their safe object.
SafeBlock {
    property Item owner: null
    property string safeName

    width: owner ? owner.blockWidth : 0
    height: owner ? owner.blockHeight : 0
    locked: owner ? owner.safe(safeName) : false
    showPadlock: owner ? owner.showPadlocks : true
    safeEnabledBlockColor: owner ? owner.safeEnabledBlockColor : colors.safe
    safeDisabledBlockColor: owner ? owner.safeDisabledBlockColor : colors.channelLightBg
    onClicked: owner.toggle(safeName)
}
