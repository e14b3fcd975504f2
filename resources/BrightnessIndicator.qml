import QtQuick 2.15
import Kestrune.Ranges 1.0

// A side rotary over a brightness level: the level as a percentage of the LED range, drawn in
// white as bright as the level.
RotaryIndicator {
    property int level: 0
    readonly property real fraction: level / LedRange.MaxValue

    color: Qt.rgba(1, 1, 1, fraction)
    primaryValue: Math.round(fraction * 100)
    primaryValuePrecision: 0
    primarySuffixText: "%"
}
