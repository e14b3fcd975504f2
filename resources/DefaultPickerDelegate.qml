import QtQuick 2.15
import Kestrune.Components 1.0

// A bank position of the channel picker: the channel's output block, optionally with a value
// label above its centre.
PickerDelegateBase {
    id: delegate

    property QtObject channel: null
    property bool showValue: false
    property real value: 0
    property string unitText: ""

    gangColor: channel && channel.belongsToGang ? channel.gangColor : "transparent"
    delegateComponent: OverviewStripTile {
        channel: delegate.channel
        active: delegate.selected
    }

    UnitLabel {
        objectName: "pickerValueLabel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.verticalCenter
        visible: delegate.showValue && !!delegate.channel
        valueText: delegate.value.toFixed(1)
        unitText: delegate.unitText
        color: colors.lightText
    }
}
