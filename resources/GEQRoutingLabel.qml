import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0
import "RoutingHelper.js" as RoutingHelper

// Where a graphic equaliser is routed: the sender feeding its input and the receivers its
// output feeds, on a darkened strip, or "Not routed".
Rectangle {
    id: label

    property QtObject receiverSocket: null
    property QtObject senderSocket: null

    readonly property bool inRouted: receiverSocket !== null && receiverSocket.isRouted
    readonly property bool anyRouted: inRouted || outRoutes.count > 0

    implicitWidth: lines.implicitWidth + 2 * metrics.marginSmall
    implicitHeight: lines.implicitHeight + 2 * metrics.marginSmall
    color: Qt.rgba(0, 0, 0, 0.5)

    RouteModel {
        id: outRoutes
        senderSocket: label.senderSocket
        socketStore: socketStorage
    }

    Column {
        id: lines
        anchors.fill: parent
        anchors.margins: metrics.marginSmall

        CommonText {
            objectName: "geqInLabel"
            visible: label.inRouted
            font.pixelSize: metrics.fontSizeSmall
            text: qsTr("In:") + " " + (label.inRouted && label.receiverSocket.senderSocket
                                      ? label.receiverSocket.senderSocket.fullName : "") + phrase.isTranslatable
        }
        CommonText {
            objectName: "geqOutLabel"
            visible: outRoutes.count > 0
            font.pixelSize: metrics.fontSizeSmall
            text: qsTr("Out:") + " " + RoutingHelper.routesName(outRoutes) + phrase.isTranslatable
        }
        CommonText {
            objectName: "geqNotRoutedLabel"
            visible: !label.anyRouted
            font.pixelSize: metrics.fontSizeSmall
            color: colors.darkText
            text: qsTr("Not routed") + phrase.isTranslatable
        }
    }
}
