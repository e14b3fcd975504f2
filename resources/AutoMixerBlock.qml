import QtQuick 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Kestrune.ResponseCurves 1.0
import "WheelEventInterpreter.js" as WheelEventInterpreter

// The automixer block of an input strip: the mixer letter, the weight in dB, the share meter
// and a bar of the weight on the automixer weight law. Control and the wheel move the weight.
StripBlock {
    id: block

    // The channel automixer facade whose weight the wheel moves.
    property QtObject automixer: null
    property real weight: 0
    property bool ammSafe: false
    property int ammMode: ChannelAutoMixer.MixerOff
    property QtObject meterModel: null
    // The strip is an input strip and its automixer is active.
    property bool ammActive: false

    readonly property color textColour: ammActive ? colors.lightText
                                                  : (selected || active ? colors.background : colors.lightGrey)

    implicitWidth: metrics.stripWidth
    implicitHeight: metrics.stripBlockHeightSmall

    onWheel: {
        if (!(wheel.modifiers & Qt.ControlModifier) || !automixer) {
            wheel.accepted = false;
            return;
        }
        automixer.automixerWeight = automixer.automixerWeight + WheelEventInterpreter.yDelta(wheel);
        wheel.accepted = true;
    }

    LetterCircle {
        id: letter
        objectName: "ammLetter"
        visible: block.ammMode === ChannelAutoMixer.MixerA || block.ammMode === ChannelAutoMixer.MixerB
        anchors.left: parent.left
        anchors.leftMargin: metrics.marginExtraSmall
        anchors.top: parent.top
        anchors.topMargin: metrics.marginExtraSmall
        letter: block.ammMode === ChannelAutoMixer.MixerB ? "B" : "A"
        color: block.ammActive ? colors.lightText : colors.mediumGrey
        letterColor: block.ammActive ? colors.background : colors.lightGrey
    }

    UnitFormatter {
        id: weightFormat
        unit: Unit.Decibel
        valuePrecision: 1
        dbInfLimit: -110
        value: block.weight
    }

    Text {
        objectName: "ammWeight"
        anchors.left: letter.visible ? letter.right : parent.left
        anchors.leftMargin: metrics.marginExtraSmall
        anchors.verticalCenter: letter.verticalCenter
        text: weightFormat.valueString + " " + weightFormat.unitString
        color: block.textColour
        font.pixelSize: metrics.fontSizeSmall
    }

    Meter {
        objectName: "ammShareMeter"
        visible: block.ammActive
        anchors.right: parent.right
        anchors.rightMargin: metrics.marginExtraSmall
        anchors.top: parent.top
        anchors.bottom: weightBar.top
        anchors.margins: metrics.marginExtraSmall
        width: metrics.meterThicknessSmall
        meterType: Meter.ShareMeter
        model: block.ammActive ? block.meterModel : null
    }

    GainIndicator {
        id: weightBar
        objectName: "ammWeightBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: metrics.marginExtraSmall
        height: 4
        responseCurveType: FaderResponseCurve.AmmWeightCurve
        value: block.weight
        indicatorColor: block.ammActive ? colors.lightText : colors.lightGrey
    }
}
