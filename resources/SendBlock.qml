import QtQuick 2.15
import kestrune 1.0
import Kestrune.Components 1.0

// Where the legs of a send go: per leg the receiver it feeds, the number of receivers when it
// feeds several, or "Not Set"; with the send's trim at the bottom while it is not 0.
StripBlock {
    id: block

    // The channel whose mode decides the legs shown; without one every line is empty.
    property QtObject channel: null
    property int stereoMode: channel ? channel.stereoMode : 0
    // The send's sender legs; each may be null.
    property var leftSocket: null
    property var rightSocket: null
    property var centerSocket: null
    property bool safe: false
    property real trim: 0
    property bool showTrim: Math.abs(trim) > 0.1

    // The receivers each leg feeds.
    readonly property alias leftRoutes: leftRoutes
    readonly property alias rightRoutes: rightRoutes
    readonly property alias centerRoutes: centerRoutes
    readonly property int leftCount: leftRoutes.count
    readonly property int rightCount: rightRoutes.count
    readonly property int centerCount: centerRoutes.count
    readonly property int totalSenders: leftCount + rightCount + centerCount
    readonly property bool hasRoutes: totalSenders > 0
    readonly property bool mono: stereoMode === 0
    readonly property int fontSize: !mono && hasRoutes ? (showTrim ? metrics.fontSizeSmall : metrics.fontSizeSmall + 2)
                                                       : metrics.fontSizeMedium

    // The text of one leg: its receiver's name, the number of receivers, or "Not Set".
    function legText(routes, count) {
        if (count === 1) {
            const receiver = routes.itemAt(0);
            return receiver ? receiver.fullName : "";
        }
        if (count > 1)
            return qsTr("%1 Routes").arg(count);
        return qsTr("Not Set");
    }

    shade: 2
    radius: 8

    RouteModel {
        id: leftRoutes
        senderSocket: block.leftSocket ? block.leftSocket : null
        socketStore: socketStorage
    }
    RouteModel {
        id: rightRoutes
        senderSocket: block.rightSocket ? block.rightSocket : null
        socketStore: socketStorage
    }
    RouteModel {
        id: centerRoutes
        senderSocket: block.centerSocket ? block.centerSocket : null
        socketStore: socketStorage
    }

    Rectangle {
        objectName: "sendSafeBorder"
        anchors.fill: parent
        visible: block.safe
        radius: block.radius
        color: "transparent"
        border.color: colors.safe
        border.width: metrics.marginExtraSmall
    }

    Column {
        id: lines
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: block.showTrim ? -(trimIndicator.height + metrics.stripBlockSpacing) : 0
        anchors.leftMargin: metrics.marginMedium
        anchors.rightMargin: metrics.marginMedium

        Text {
            objectName: "sendLeft"
            width: lines.width
            elide: Text.ElideRight
            font.pixelSize: block.fontSize
            color: block.leftCount > 0 ? colors.lightText : colors.darkText
            text: !block.channel ? ""
                                 : (!block.mono && block.hasRoutes ? qsTr("L: ") : "")
                                   + block.legText(leftRoutes, block.leftCount) + phrase.isTranslatable
        }
        Text {
            objectName: "sendRight"
            visible: !block.mono && block.hasRoutes
            width: lines.width
            elide: Text.ElideRight
            font.pixelSize: block.fontSize
            color: block.rightCount > 0 ? colors.lightText : colors.darkText
            text: !block.channel ? "" : qsTr("R: ") + block.legText(rightRoutes, block.rightCount) + phrase.isTranslatable
        }
        Text {
            objectName: "sendCentre"
            visible: block.stereoMode === 2 && block.hasRoutes
            width: lines.width
            elide: Text.ElideRight
            font.pixelSize: block.fontSize
            color: block.centerCount > 0 ? colors.lightText : colors.darkText
            text: !block.channel ? "" : qsTr("C: ") + block.legText(centerRoutes, block.centerCount) + phrase.isTranslatable
        }
        Text {
            objectName: "sendMono"
            visible: block.stereoMode === 3 && block.hasRoutes
            width: lines.width
            elide: Text.ElideRight
            font.pixelSize: block.fontSize
            color: block.centerCount > 0 ? colors.lightText : colors.darkText
            text: !block.channel ? "" : qsTr("M: ") + block.legText(centerRoutes, block.centerCount) + phrase.isTranslatable
        }
    }

    GainIndicator {
        id: trimIndicator
        objectName: "sendTrimIndicator"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: metrics.marginSmall
        visible: block.showTrim
        height: metrics.meterThicknessSmall
        value: block.trim
        indicatorColor: block.hasRoutes ? colors.lightText : colors.lightGrey
    }
}
