.pragma library

// Turns a QML wheel event into a number of value steps. Wheels differ widely (from 1 to
// 120 units a notch), so one notch counts as one step at most; trackpads report pixels
// and move in tenths of a step per pixel.

var shiftMultiplier = 10;
var pixelsPerStep = 10;

function bound(min, value, max) {
    return Math.max(min, Math.min(value, max));
}

function multiplierOf(wheel) {
    return (wheel.modifiers & Qt.ShiftModifier) ? shiftMultiplier : 1;
}

function xDelta(wheel) {
    var multiplier = multiplierOf(wheel);
    if (wheel.pixelDelta.x !== 0)
        return wheel.pixelDelta.x / pixelsPerStep * multiplier;
    if (wheel.angleDelta.x !== 0)
        return bound(-1, wheel.angleDelta.x, 1) * multiplier;
    return 0;
}

function yDelta(wheel) {
    var multiplier = multiplierOf(wheel);
    if (wheel.pixelDelta.y !== 0)
        return wheel.pixelDelta.y / pixelsPerStep * multiplier;
    if (wheel.angleDelta.y !== 0)
        return bound(-1, wheel.angleDelta.y, 1) * multiplier;
    // Some platforms turn the wheel into a horizontal one while Alt is held.
    if (wheel.modifiers & Qt.AltModifier)
        return xDelta(wheel);
    return 0;
}
