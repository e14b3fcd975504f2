import QtQuick 2.15
import Quorvel.Components 2.0
import Kestrune.Components 1.0

// An unassigned channel of a picker that edits one value per channel: its name and the value
// with its unit, without the gang edge. The wheel goes to the picker unless it is excluded.
PickerDelegateBase {
    id: delegate

    property QtObject channel: null
    property bool showValue: true
    property real value: 0
    property int precision: 1
    property string unitText: ""

    passWheel: !excluded

    showGangEdge: false
    delegateComponent: Rectangle {
        color: colors.channelLightBg
        border.color: delegate.channel ? colors.channelColor(delegate.channel.type) : colors.emptyChannel
        border.width: 1

        CommonText {
            objectName: "pickerChannelName"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: metrics.marginExtraSmall
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            maximumLineCount: 2
            elide: Text.ElideRight
            text: delegate.channel ? delegate.channel.name : ""
        }

        UnitLabel {
            objectName: "pickerValueLabel"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: metrics.marginExtraSmall
            visible: delegate.showValue && !delegate.excluded && !!delegate.channel
            valueText: delegate.value.toFixed(delegate.precision)
            unitText: delegate.unitText
            color: colors.lightText
        }
    }
}
