import QtQuick 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Kestrune.ResponseCurves 1.0

// One send of a matrix input to a matrix bus: its name, gain, switch and a bar of its fader
// position. The page decides what the clicks and the wheel do.
Rectangle {
    id: item

    // The send facade.
    property QtObject send: null
    property bool selected: false

    readonly property bool sendEnabled: send ? send.enabled : false
    readonly property real gain: send ? send.gain : -90
    readonly property bool lightText: sendEnabled || selected

    signal clicked(var mouse)
    signal wheelMoved(var wheel)

    implicitWidth: metrics.stripWidth
    implicitHeight: metrics.menuItemSize
    color: {
        if (selected)
            return sendEnabled ? colors.matrixSend : colors.matrixSendDimmed;
        return sendEnabled ? colors.lightGrey : colors.mediumGrey;
    }

    UnitFormatter {
        id: gainText
        unit: Unit.Decibel
        valuePrecision: 1
        value: item.gain
    }

    Text {
        objectName: "matrixSendName"
        anchors.left: parent.left
        anchors.right: onText.left
        anchors.top: parent.top
        anchors.margins: metrics.marginSmall
        text: item.send ? item.send.name : ""
        color: item.lightText ? colors.lightText : colors.darkText
        font.pixelSize: metrics.fontSizeSmall
        elide: Text.ElideRight
    }

    Text {
        id: onText
        objectName: "matrixSendOn"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: metrics.marginSmall
        text: item.sendEnabled ? qsTr("On") + phrase.isTranslatable : qsTr("Off") + phrase.isTranslatable
        color: item.lightText ? colors.lightText : colors.darkText
        font.pixelSize: metrics.fontSizeSmall
    }

    Text {
        objectName: "matrixSendGain"
        anchors.left: parent.left
        anchors.bottom: gainBar.top
        anchors.margins: metrics.marginSmall
        text: gainText.valueString + " " + gainText.unitString
        color: item.lightText ? colors.lightText : colors.darkText
        font.pixelSize: metrics.fontSizeSmall
    }

    // The gain as its fader position.
    ValueProportionIndicator {
        id: gainBar
        objectName: "matrixSendGainBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: metrics.marginSmall
        height: metrics.meterThicknessSmall
        minValue: FaderResponseCurve.minimum
        maxValue: FaderResponseCurve.maximum
        value: FaderResponseCurve.reverseConversion(item.gain)
        fillColor: item.lightText ? colors.lightText : colors.darkText
    }

    MouseArea {
        objectName: "matrixSendMouseArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton | Qt.MiddleButton
        onClicked: item.clicked(mouse)
        onWheel: item.wheelMoved(wheel)
    }
}
