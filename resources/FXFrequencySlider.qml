import QtQuick 2.15
import QtQml 2.15

// The frequency band of an effect on a logarithmic dual slider: the low handle over one
// parameter, the high handle over another. Each shows its parameter while no handle is held;
// a held slider writes a changed value, by default rounded outwards to whole hertz (the low
// value down, the high value up).
DualHandleLogarithmicSlider {
    id: frequencySlider

    property QtObject target: null
    property string lowParameter: "highPassFrequency"
    property string highParameter: "lowPassFrequency"
    property bool roundToHertz: true

    function write(parameter, value) {
        if (!anyPressed || !target)
            return;
        if (target[parameter] !== value)
            target[parameter] = value;
    }

    onLowValueChanged: write(lowParameter, roundToHertz ? Math.floor(lowValue) : lowValue)
    onHighValueChanged: write(highParameter, roundToHertz ? Math.ceil(highValue) : highValue)

    Binding {
        target: frequencySlider
        property: "lowValue"
        value: frequencySlider.target ? frequencySlider.target[frequencySlider.lowParameter]
                                      : frequencySlider.minimumValue
        when: !frequencySlider.anyPressed
        restoreMode: Binding.RestoreNone
    }

    Binding {
        target: frequencySlider
        property: "highValue"
        value: frequencySlider.target ? frequencySlider.target[frequencySlider.highParameter]
                                      : frequencySlider.maximumValue
        when: !frequencySlider.anyPressed
        restoreMode: Binding.RestoreNone
    }
}
