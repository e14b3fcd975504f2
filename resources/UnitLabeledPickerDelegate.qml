import QtQuick 2.15
import Quorvel.Components 2.0
import Kestrune.Components 1.0

// A bank position of a picker that edits one value per channel: the channel's name and the
// value with its unit. The wheel goes to the picker unless the channel is excluded.
PickerDelegateBase {
    id: delegate

    property QtObject channel: null
    property bool showValue: true
    property real value: 0
    property int precision: 1
    property string unitText: ""
    property color valueColor: colors.lightText

    passWheel: !excluded

    gangColor: channel && channel.belongsToGang ? channel.gangColor : "transparent"
    delegateComponent: Rectangle {
        color: delegate.selected && delegate.channel ? colors.channelShades(delegate.channel.type, 0)
                                                     : colors.channelLightBg
        border.color: delegate.channel ? colors.channelColor(delegate.channel.type) : colors.emptyChannel
        border.width: 1

        CommonText {
            objectName: "pickerChannelName"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: metrics.marginSmall
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            maximumLineCount: 2
            elide: Text.ElideRight
            text: delegate.channel ? delegate.channel.name : ""
        }

        UnitLabel {
            objectName: "pickerValueLabel"
            anchors.centerIn: parent
            visible: delegate.showValue && !delegate.excluded && !!delegate.channel
            valueText: delegate.value.toFixed(delegate.precision)
            unitText: delegate.unitText
            color: delegate.valueColor
        }
    }
}
