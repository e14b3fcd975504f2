import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Kestrune.Ranges 1.0

// The dynamics of one equaliser band: threshold, ratio, attack and release sliders, top to
// bottom, and the band's gain-reduction meter split at a zero line, drawn upwards for a
// boost and downwards for a cut.
Item {
    id: controls

    property real threshold
    property real ratio
    property real attack
    property real release
    property int overUnderMode: EqualiserBand.Over
    property color fillColor: colors.lightText
    property real bandGain: 0
    property QtObject meterModel: null

    readonly property real sliderHeight: height / 4
    readonly property int meterWidth: metrics.meterThicknessLarge

    Column {
        anchors.left: parent.left
        anchors.right: meterArea.left
        anchors.rightMargin: metrics.marginMedium
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        Slider {
            id: thresholdSlider
            objectName: "dynamicEqThresholdSlider"
            width: parent.width
            height: controls.sliderHeight
            sliderMinValue: EqRange.DynamicEqMinThreshold
            sliderMaxValue: EqRange.DynamicEqMaxThreshold
            minValueText: "-60"
            maxValueText: "0"
            unit: Unit.Decibel
            valuePrecision: 1
            grooveFillColor: controls.fillColor
            handleComponent: thresholdHandle

            Binding on value {
                value: controls.threshold
                when: !thresholdSlider.pressed
                restoreMode: Binding.RestoreNone
            }
            onValueChanged: {
                if (pressed)
                    controls.threshold = value;
            }
        }

        LogarithmicSlider {
            id: ratioSlider
            objectName: "dynamicEqRatioSlider"
            width: parent.width
            height: controls.sliderHeight
            minValue: EqRange.DynamicEqMinRatio
            maxValue: EqRange.DynamicEqMaxRatio
            minValueText: "1:1"
            maxValueText: "10:1"
            grooveFillColor: controls.fillColor

            Binding on value {
                value: controls.ratio
                when: !ratioSlider.pressed
                restoreMode: Binding.RestoreNone
            }
            onValueChanged: {
                if (pressed)
                    controls.ratio = value;
            }
        }

        LogarithmicSlider {
            id: attackSlider
            objectName: "dynamicEqAttackSlider"
            width: parent.width
            height: controls.sliderHeight
            minValue: EqRange.DynamicEqMinAttackTime
            maxValue: EqRange.DynamicEqMaxAttackTime
            minValueText: "0.5ms"
            maxValueText: "100ms"
            unit: Unit.Time
            grooveFillColor: controls.fillColor

            Binding on value {
                value: controls.attack
                when: !attackSlider.pressed
                restoreMode: Binding.RestoreNone
            }
            onValueChanged: {
                if (pressed)
                    controls.attack = value;
            }
        }

        LogarithmicSlider {
            id: releaseSlider
            objectName: "dynamicEqReleaseSlider"
            width: parent.width
            height: controls.sliderHeight
            minValue: EqRange.DynamicEqMinReleaseTime
            maxValue: EqRange.DynamicEqMaxReleaseTime
            minValueText: "10ms"
            maxValueText: "10s"
            unit: Unit.Time
            grooveFillColor: controls.fillColor

            Binding on value {
                value: controls.release
                when: !releaseSlider.pressed
                restoreMode: Binding.RestoreNone
            }
            onValueChanged: {
                if (pressed)
                    controls.release = value;
            }
        }
    }

    Item {
        id: meterArea
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: controls.meterWidth

        // A half is made only while it draws.
        Loader {
            objectName: "dynamicEqBoostMeter"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: zeroLine.top
            active: controls.bandGain > 0

            sourceComponent: DynamicEqMeter {
                model: controls.meterModel
                orientation: MeterOrientation.Vertical
                drawPeak: false
            }
        }

        Rectangle {
            id: zeroLine
            objectName: "dynamicEqZeroLine"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: 1
            color: colors.lightGrey
        }

        Loader {
            objectName: "dynamicEqCutMeter"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: zeroLine.bottom
            anchors.bottom: parent.bottom
            active: controls.bandGain < 0

            sourceComponent: DynamicEqMeter {
                model: controls.meterModel
                orientation: MeterOrientation.InvertedVertical
                drawPeak: false
            }
        }
    }

    // The threshold handle points right in over mode and left in under mode.
    Component {
        id: thresholdHandle

        SliderHandle {
            label: thresholdSlider.value
            unit: Unit.Decibel
            valuePrecision: 1
            labelPosition: Kestrune.Up

            Text {
                objectName: "dynamicEqThresholdArrow"
                anchors.centerIn: parent
                text: controls.overUnderMode === EqualiserBand.Under ? "\u25C0" : "\u25B6"
                color: colors.darkText
                font.pixelSize: metrics.fontSizeSmall
            }
        }
    }
}
