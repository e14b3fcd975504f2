import QtQuick 2.15
import "WheelEventInterpreter.js" as WheelEventInterpreter

// The common frame of a channel's two dynamics blocks in the strip: the block's mode name
// at the left of the header and a value at its right, a recall-safe circle while safe, and
// the meters below. The header is light while the block is on, otherwise dark against an
// active strip and grey when the strip is not active; the threshold arrows follow suit.
StripBlock {
    id: dynamicsBlock

    property string modeName
    property string valueText
    // The block is switched on.
    property bool blockEnabled: false
    property bool safe: false
    readonly property color headerColor: blockEnabled ? colors.lightText
                                                      : (active ? colors.meterBackground : colors.lightGrey)
    readonly property string arrowName: blockEnabled ? "white-arrow"
                                                     : (active ? "meterbackground-arrow" : "lightgrey-arrow")
    default property alias content: contentArea.data

    // A wheel turn with Control held, in steps (upward positive).
    signal controlWheel(real step)

    implicitWidth: metrics.stripWidth
    implicitHeight: metrics.stripBlockHeightSmall

    onWheel: {
        if (wheel.modifiers & Qt.ControlModifier) {
            wheel.accepted = true;
            controlWheel(WheelEventInterpreter.yDelta(wheel));
        } else {
            wheel.accepted = false;
        }
    }

    SafeCircle {
        objectName: "dynamicsSafeCircle"
        visible: dynamicsBlock.safe
        x: metrics.marginExtraSmall
        y: metrics.marginExtraSmall
    }

    Item {
        id: header
        x: metrics.marginSmall
        y: metrics.marginSmall
        width: parent.width - 2 * metrics.marginSmall
        height: modeText.implicitHeight

        Text {
            id: modeText
            objectName: "dynamicsModeName"
            anchors.left: parent.left
            text: dynamicsBlock.modeName
            color: dynamicsBlock.headerColor
            font.pixelSize: metrics.fontSizeSmall
        }
        Text {
            objectName: "dynamicsValue"
            anchors.right: parent.right
            text: dynamicsBlock.valueText
            color: dynamicsBlock.headerColor
            font.pixelSize: metrics.fontSizeSmall
        }
    }

    Item {
        id: contentArea
        objectName: "dynamicsContent"
        x: metrics.marginSmall
        anchors.top: header.bottom
        anchors.topMargin: metrics.marginExtraSmall
        anchors.bottom: parent.bottom
        anchors.bottomMargin: metrics.marginSmall
        width: parent.width - 2 * metrics.marginSmall
    }
}
