import QtQuick 2.15
import Kestrune.Components 1.0

// A pan position of -100 (left) to 100 (right) as a bar, drawn in dark red while the pan is
// recall-safe, with its value above it when asked: "Centre" at 0, else the amount in percent
// placed towards the side it is panned to.
Item {
    id: panner

    property real value: 0
    property bool safe: false
    property bool showValue: false
    property color fillColor: colors.lightText
    property color textColor: colors.lightText
    property int indicatorHeight: 4
    readonly property int roundedValue: Math.round(value)

    implicitWidth: 60
    implicitHeight: (showValue ? valueText.implicitHeight : 0) + indicatorHeight

    Text {
        id: valueText
        objectName: "pannerValue"
        visible: panner.showValue
        anchors.top: parent.top
        width: parent.width
        horizontalAlignment: panner.roundedValue === 0 ? Text.AlignHCenter
                                                       : (panner.roundedValue < 0 ? Text.AlignLeft : Text.AlignRight)
        text: panner.roundedValue === 0 ? qsTr("Centre") + phrase.isTranslatable
                                        : Math.abs(panner.roundedValue) + "%"
        color: panner.textColor
        font.pixelSize: metrics.fontSizeExtraSmall
    }

    PanIndicator {
        id: indicator
        objectName: "pannerIndicator"
        anchors.bottom: parent.bottom
        width: parent.width
        height: panner.indicatorHeight
        value: Math.max(-100, Math.min(100, panner.value))
        indicatorColor: panner.safe ? colors.darkRed : panner.fillColor
    }
}
