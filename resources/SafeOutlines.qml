import QtQuick 2.15

// One outline around each run of consecutive safe blocks among four stacked blocks.
Item {
    id: outlines

    property bool outlineFirst: false
    property bool outlineSecond: false
    property bool outlineThird: false
    property bool outlineFourth: false
    property real blockHeight: 0
    property real blockSpacing: 0
    // Each run as its first block and its length.
    property var runs: []

    function rebuild() {
        var flags = [outlineFirst, outlineSecond, outlineThird, outlineFourth];
        var found = [];
        var start = -1;
        for (var i = 0; i <= flags.length; ++i) {
            if (i < flags.length && flags[i]) {
                if (start < 0)
                    start = i;
            } else if (start >= 0) {
                found.push({ "first": start, "count": i - start });
                start = -1;
            }
        }
        runs = found;
    }

    onOutlineFirstChanged: rebuild()
    onOutlineSecondChanged: rebuild()
    onOutlineThirdChanged: rebuild()
    onOutlineFourthChanged: rebuild()
    Component.onCompleted: rebuild()

    Repeater {
        model: outlines.runs

        SafeOutline {
            objectName: "safeOutline"
            width: outlines.width
            y: modelData.first * (outlines.blockHeight + outlines.blockSpacing)
            height: modelData.count * outlines.blockHeight + (modelData.count - 1) * outlines.blockSpacing
        }
    }
}
