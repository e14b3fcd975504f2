pragma Singleton
import QtQml 2.15

// Stand-in of the work-surface module's value laws: dB to motor-fader position (0..511)
// and back, for the fader gain law, graphic-equaliser gains and automixer weights.
QtObject {
    enum ConversionMode { Default, GraphicsEq, AmmWeight }

    function dBtoLinearConversion(dB, mode) {
        var p;
        if (mode === 1) {
            p = Math.min(511, Math.max(0, 511 + (dB - 12) * 21.291666));
        } else if (mode === 2) {
            p = Math.min(511, Math.max(0, 511 + (dB - 20) * 4.258333));
        } else if (dB > 5) {
            p = 460 + (dB - 5) / 5 * 51;
        } else if (dB > 0) {
            p = 400 + dB / 5 * 60;
        } else if (dB > -5) {
            p = 320 + (dB + 5) / 5 * 80;
        } else if (dB > -10) {
            p = 260 + (dB + 10) / 5 * 60;
        } else if (dB > -20) {
            p = 190 + (dB + 20) / 10 * 70;
        } else if (dB > -40) {
            p = 70 + (dB + 40) / 10 * 60;
        } else if (dB > -50) {
            p = 30 + (dB + 50) / 10 * 40;
        } else if (dB > -60) {
            p = 5 + (dB + 60) / 10 * 25;
        } else {
            p = Math.min(511, Math.max(0, (dB + 150) * 0.055555556));
        }
        return Math.trunc(Math.fround(p)) & 0xffff;
    }

    function linearTodBConversion(position, mode) {
        const p = Math.min(511, Math.max(0, Math.trunc(position)));
        if (mode === 1)
            return Math.min(12, Math.max(-12, (p - 511) / 21.291666 + 12));
        if (mode === 2) {
            const w = Math.min(20, Math.max(-100, (p - 511) / 4.258333 + 20));
            return w < 0 ? -Math.round(-w) : Math.round(w);
        }
        if (p >= 461)
            return (p - 460) * 5 / 51 + 5;
        if (p >= 401)
            return (p - 400) * 5 / 60;
        if (p >= 321)
            return (p - 320) * 5 / 80 - 5;
        if (p >= 261)
            return (p - 260) * 5 / 60 - 10;
        if (p >= 191)
            return (p - 190) * 10 / 70 - 20;
        if (p >= 71)
            return (p - 70) * 10 / 60 - 40;
        if (p >= 31)
            return (p - 30) * 10 / 40 - 50;
        if (p >= 6)
            return (p - 5) * 10 / 25 - 60;
        if (p >= 4)
            return Math.min(10, Math.max(-150, p * 18 - 150));
        return -150;
    }
}
