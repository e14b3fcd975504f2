import QtQml 2.15

// Ties a slider (anything with `value` and `pressed`) to one parameter of an effect: the
// slider shows the parameter while it is not held, and a held slider writes its value, only
// when it differs from the parameter's.
QtObject {
    id: link

    property QtObject control: null
    property QtObject target: null
    property string parameter
    // Whole-number parameters (counts) take the value rounded.
    property bool whole: false

    readonly property Binding shown: Binding {
        target: link.control
        property: "value"
        value: link.target ? link.target[link.parameter] : 0
        when: link.control !== null && link.target !== null && !link.control.pressed
        restoreMode: Binding.RestoreNone
    }

    readonly property Connections written: Connections {
        target: link.control
        function onValueChanged() { link.write(); }
    }

    function write() {
        if (!control || !target || !control.pressed)
            return;
        var value = whole ? Math.round(control.value) : control.value;
        if (target[parameter] !== value)
            target[parameter] = value;
    }
}
