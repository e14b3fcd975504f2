.pragma library

// What one step of a work-surface rotary does to a channel's blocks: shared by the strips'
// under-screen rotaries and the side rotaries of the selected channel, so that both move a
// value by the same amount.

// Trim moved by one step when the input sockets take no gain.
var trimStep = 0.5;
// High-pass frequency change per step, as a fraction of the frequency.
var highPassStep = 0.05;
// Threshold steps per dB.
var thresholdStepsPerDb = 5;
// Around 0 dB a send level moves one fader position a step, elsewhere two.
var fineSendRange = 0.3;

// The input gain of the channel's input sockets when they take it, else the trim; a held
// rotary always moves the trim.
function turnInputGain(channel, steps, held) {
    if (!channel)
        return;
    var sockets = channel.inputSockets;
    if (!held && sockets && sockets.updateInputGain(steps))
        return;
    if (channel.input)
        channel.input.trim = channel.input.trim + steps * trimStep;
}

function turnHighPass(equaliser, steps) {
    var passBand = equaliser ? equaliser.passBand : null;
    if (passBand)
        passBand.highPassFrequency = passBand.highPassFrequency * (1 + highPassStep * steps);
}

function toggleHighPass(equaliser) {
    var passBand = equaliser ? equaliser.passBand : null;
    if (passBand)
        passBand.highPassEnabled = !passBand.highPassEnabled;
}

// The first dynamics move the thresholds of the bands their mode uses.
function turnDynamicsThreshold(multiDynamics, steps) {
    if (multiDynamics)
        multiDynamics.updateThreshold(steps / thresholdStepsPerDb);
}

function turnKeyedThreshold(keyedDynamics, steps) {
    var processor = keyedDynamics ? keyedDynamics.processor : null;
    if (processor)
        processor.threshold = processor.threshold + steps / thresholdStepsPerDb;
}

function toggleEnabled(block) {
    if (block)
        block.enabled = !block.enabled;
}

// A send level moved along a fader law of the work surface (`curve`, its ResponseCurve, with
// the law's conversion mode).
function stepSendLevel(send, steps, curve, mode) {
    if (!send)
        return;
    var factor = Math.abs(send.level) <= fineSendRange ? 1 : 2;
    var position = curve.dBtoLinearConversion(send.level, mode);
    send.level = curve.linearTodBConversion(position + steps * factor, mode);
}
