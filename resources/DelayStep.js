.pragma library

// The change of an input delay for a rotary step: 1 ms a step from 10.01 ms up, 20 µs a step
// up to 9.99 ms, and in between 1 ms upwards but 20 µs downwards, so that stepping down from
// 10 ms reaches the fine steps.
function delayStep(delay, valueChange) {
    const coarse = 0.001;
    const fine = 0.00002;
    if (delay >= 0.01001)
        return valueChange * coarse;
    if (delay <= 0.00999)
        return valueChange * fine;
    return valueChange * (valueChange > 0 ? coarse : fine);
}
