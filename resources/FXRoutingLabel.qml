import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0
import "RoutingHelper.js" as RoutingHelper

// Where an effect's legs are routed: the sender feeding each input leg and the receivers each
// output leg feeds, or "Not routed" when nothing is routed either way.
Column {
    id: label

    // The effect's input receivers and output senders.
    property QtObject receiver: null
    property QtObject sender: null

    readonly property QtObject leftIn: receiver ? receiver.leftSocket : null
    readonly property QtObject rightIn: receiver ? receiver.rightSocket : null
    readonly property bool leftInRouted: leftIn !== null && leftIn.isRouted
    readonly property bool rightInRouted: rightIn !== null && rightIn.isRouted
    readonly property bool anyRouted: leftInRouted || rightInRouted || leftOut.count > 0 || rightOut.count > 0

    function senderName(socket) {
        return socket && socket.senderSocket ? socket.senderSocket.fullName : "";
    }

    spacing: 0

    RouteModel {
        id: leftOut
        senderSocket: label.sender ? label.sender.leftSocket : null
        socketStore: socketStorage
    }
    RouteModel {
        id: rightOut
        senderSocket: label.sender ? label.sender.rightSocket : null
        socketStore: socketStorage
    }

    CommonText {
        objectName: "leftInLabel"
        visible: label.leftInRouted
        font.pixelSize: metrics.fontSizeSmall
        text: qsTr("Left In:") + " " + label.senderName(label.leftIn) + phrase.isTranslatable
    }
    CommonText {
        objectName: "rightInLabel"
        visible: label.rightInRouted
        font.pixelSize: metrics.fontSizeSmall
        text: qsTr("Right In:") + " " + label.senderName(label.rightIn) + phrase.isTranslatable
    }
    CommonText {
        objectName: "leftOutLabel"
        visible: leftOut.count > 0
        font.pixelSize: metrics.fontSizeSmall
        text: qsTr("Left Out:") + " " + RoutingHelper.routesName(leftOut) + phrase.isTranslatable
    }
    CommonText {
        objectName: "rightOutLabel"
        visible: rightOut.count > 0
        font.pixelSize: metrics.fontSizeSmall
        text: qsTr("Right Out:") + " " + RoutingHelper.routesName(rightOut) + phrase.isTranslatable
    }
    CommonText {
        objectName: "notRoutedLabel"
        visible: !label.anyRouted
        font.pixelSize: metrics.fontSizeSmall
        color: colors.darkText
        text: qsTr("Not routed") + phrase.isTranslatable
    }
}
