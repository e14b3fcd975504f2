import QtQuick 2.15

// The arrow of a routing from one strip block to another (block positions in halves):
// straight within one block, curved across blocks, faded with a warning when marked.
Item {
    id: arrow

    property real startBlock
    property real endBlock
    property int extraHeight
    property bool showWarning: false

    readonly property real blocks: Math.abs(startBlock - endBlock)
    readonly property real halfStrip: metrics.stripWidth / 2

    width: halfStrip
    height: (blocks + 1) * halfStrip + extraHeight

    // Both arrows start half a strip width below the item's top, where the routing leaves
    // the first block; the straight one stretches only sideways, the curved one spans the
    // item's height.
    BorderImage {
        objectName: "signalArrowStraight"
        visible: arrow.blocks === 0
        y: arrow.halfStrip
        width: parent.width
        source: "img/channelsetup/straightarrow"
        border.right: 32
    }

    BorderImage {
        id: curved
        objectName: "signalArrowCurved"
        visible: arrow.blocks !== 0
        y: arrow.halfStrip
        width: parent.width
        height: parent.height
        source: "img/channelsetup/curvedarrow"
        border.left: 8
        border.right: 48
        border.top: 44
        border.bottom: 44
        opacity: arrow.showWarning ? 0.3 : 1
    }

    Image {
        objectName: "signalArrowWarning"
        visible: arrow.showWarning && arrow.blocks !== 0
        anchors.centerIn: curved
        width: metrics.controlSizeMedium
        height: width
        fillMode: Image.PreserveAspectFit
        source: "img/channelsetup/routingwarning"
    }
}
