.pragma library

// Rich-text value texts for labels: times with a smaller unit, sizes in bytes.

var millisecondsSuffix = '<font size="2"> ms</font>';
var secondsSuffix = '<font size="2"> s</font>';

function formatMilliseconds(value) {
    if (value < 0.01)
        return (value * 1000).toFixed(2) + millisecondsSuffix;
    if (value < 0.1)
        return (value * 1000).toFixed(1) + millisecondsSuffix;
    if (value < 1)
        return (value * 1000).toFixed(0) + millisecondsSuffix;
    return value.toFixed(0) + secondsSuffix;
}

function formatSize(bytes) {
    if (bytes < 1e3)
        return bytes + "B";
    if (bytes < 1e6)
        return (bytes / 1e3).toFixed(2) + " kB";
    if (bytes < 1e9)
        return (bytes / 1e6).toFixed(2) + " MB";
    if (bytes < 1e12)
        return (bytes / 1e9).toFixed(2) + " GB";
    return (bytes / 1e12).toFixed(2) + " TB";
}
