import QtQml 2.15

// Stand-in of a work-surface fader binding. A test moves the fader with faderMoved and
// touches it with touch(), which tells the touch target while the binding is active, as the
// module does.
QtObject {
    id: binding

    enum FaderType { None, Fader, MasterFader }
    enum FaderMode { Free, Protected }

    property var connection: null
    property bool active: false
    property int sectionIndex: 0
    property int index: 0
    property int type: FaderBinding.None
    property int mode: FaderBinding.Protected
    property int conversionMode: 0
    readonly property FaderLockInfo lock: FaderLockInfo {}
    property real value: -150
    property real detent: -150
    property real backstop: -150
    property bool touched: false
    property QtObject touchTarget: null
    property int rebinds: 0
    // The target told last, told false when the target changes while the fader is held.
    property QtObject previousTarget: null

    signal faderMoved(real value)
    signal faderTouched(bool touched)

    function rebind() {
        ++rebinds;
    }

    function touch(isTouched) {
        if (touched === isTouched)
            return;
        touched = isTouched;
        faderTouched(isTouched);
        if (active && touchTarget)
            touchTarget.onFaderTouched(isTouched);
    }

    onTouchTargetChanged: {
        if (touched && active) {
            if (previousTarget)
                previousTarget.onFaderTouched(false);
            if (touchTarget)
                touchTarget.onFaderTouched(true);
        }
        previousTarget = touchTarget;
    }

    // A binding that loses its fader reports the touch as ended.
    onActiveChanged: {
        if (!active && touched) {
            touched = false;
            faderTouched(false);
        }
    }
}
