import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0

// A slider over one meter time: it follows the model while it is not touched and reports the
// user's value while it is.
Slider {
    id: slider

    property real modelValue: 0

    signal moved(real value)

    // Tall enough for the value above the handle and the title below the groove, with room
    // at both ends of the groove for the range labels.
    height: metrics.controlSizeExtraLarge + metrics.controlSizeLarge
    grooveEndMarginLow: metrics.controlSizeExtraLarge
    grooveEndMarginHigh: metrics.controlSizeExtraLarge
    // The handle shows the time as the range labels do: milliseconds, or seconds from 1 s on.
    unit: Unit.Time

    Binding on value {
        when: !slider.pressed
        value: slider.modelValue
        restoreMode: Binding.RestoreNone
    }

    onValueChanged: {
        if (pressed)
            moved(value);
    }
}
