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

// One axis: trackpad pixels first, else the wheel's notches.
function axisDelta(pixelDelta, angleDelta, multiplier) {
    if (pixelDelta !== 0)
        return pixelDelta / pixelsPerStep * multiplier;
    if (angleDelta !== 0)
        return bound(-1, angleDelta, 1) * multiplier;
    return 0;
}

function xDelta(wheel) {
    return axisDelta(wheel.pixelDelta.x, wheel.angleDelta.x, multiplierOf(wheel));
}

function yDelta(wheel) {
    if (wheel.pixelDelta.y !== 0 || wheel.angleDelta.y !== 0)
        return axisDelta(wheel.pixelDelta.y, wheel.angleDelta.y, multiplierOf(wheel));
    // Some platforms turn the wheel into a horizontal one while Alt is held.
    if (wheel.modifiers & Qt.AltModifier)
        return xDelta(wheel);
    return 0;
}
