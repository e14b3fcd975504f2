import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// The cards of the selected device: each card's sockets of the current direction in rows of
// eight tiles, coloured by how they are routed; an empty rack slot, or one whose card has no
// sockets of this direction, as a labelled box.
Item {
    id: view

    property var cardModel: null
    property int routeSelectionMode: RouteSelection.SelectSender
    property var channelSockets: []
    property bool rippleRoutingEnabled: false
    property var rippleRouteData: null

    signal socketSelected(var socket, int cardIndex, int socketIndex)

    readonly property bool receiverMode: routeSelectionMode === RouteSelection.SelectReceiver
    // Counts the changes of the ripple route list, so that every tile's colour is worked out
    // again.
    property int rippleRevision: 0

    readonly property int columns: 8

    function channelSocketList() {
        return channelSockets ? channelSockets : [];
    }

    function routedToCurrentSockets(socket) {
        var sockets = channelSocketList();
        for (var i = 0; i < sockets.length; ++i) {
            var channelSocket = sockets[i];
            if (!channelSocket)
                continue;
            if (receiverMode) {
                if (socket.isRoutedTo(channelSocket))
                    return true;
            } else if (channelSocket.isRouted && channelSocket.isRoutedTo(socket)) {
                return true;
            }
        }
        return false;
    }

    function socketColor(socket, revision) {
        if (!socket)
            return colors.menuButtonOn;
        var routed = socket.isRouted;
        if (rippleRoutingEnabled && rippleRouteData && rippleRouteData.contains(socket))
            return colors.inputChannel;
        var routedHere = routedToCurrentSockets(socket);
        if (rippleRoutingEnabled && routed)
            return colors.menuBg;
        if (routedHere)
            return colors.inputChannel;
        if (routed)
            return colors.menuBg;
        return colors.menuButtonOn;
    }

    Connections {
        target: view.rippleRouteData
        ignoreUnknownSignals: true
        function onRippleRouteListChanged() {
            view.rippleRevision++;
        }
    }

    clip: true

    Flickable {
        id: flickable
        objectName: "cardFlickable"
        anchors.fill: parent
        contentWidth: width
        contentHeight: cards.height
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: cards
            width: flickable.width
            spacing: metrics.stripMargin

            Repeater {
                objectName: "cardRepeater"
                model: view.cardModel

                Item {
                    id: cardItem
                    objectName: "card"
                    readonly property var card: model.card
                    readonly property int cardIndex: index
                    readonly property int cardType: card ? (view.receiverMode ? card.outputCardType : card.inputCardType)
                                                         : CardType.None
                    readonly property bool emptySlot: cardType === CardType.Empty
                                                      || cardType === CardType.InvalidCardType

                    width: cards.width
                    height: cardType === CardType.None ? 0 : emptySlot ? slotBox.height : socketGrid.height
                    visible: cardType !== CardType.None

                    Rectangle {
                        id: slotBox
                        objectName: "emptySlot"
                        visible: cardItem.emptySlot
                        width: metrics.stripWidth * 4 + metrics.marginMedium * 7
                        height: metrics.stripWidth / 2
                        radius: metrics.stripMargin
                        color: colors.menuBg

                        CommonText {
                            objectName: "emptySlotText"
                            anchors.centerIn: parent
                            font.pixelSize: metrics.fontSizeLarge
                            color: colors.lightGrey
                            text: (cardItem.cardType === CardType.InvalidCardType ? qsTr("Different I/O Type")
                                                                                  : qsTr("Empty Slot"))
                                  + phrase.isTranslatable
                        }
                    }

                    Grid {
                        id: socketGrid
                        objectName: "socketGrid"
                        visible: !cardItem.emptySlot
                        columns: view.columns
                        columnSpacing: metrics.marginMedium
                        rowSpacing: metrics.stripMargin

                        Repeater {
                            model: cardItem.emptySlot || cardItem.cardType === CardType.None || !cardItem.card ? null
                                   : view.receiverMode ? cardItem.card.receiverSocketModel
                                                       : cardItem.card.senderSocketModel

                            IOSocketDelegate {
                                objectName: "socketTile"
                                width: metrics.stripWidth / 2
                                height: width
                                socketText: model.socket ? model.socket.fullName : ""
                                socketNumberText: model.socketNumber === 0 ? "" : String(model.socketNumber)
                                meterModel: model.socket ? model.socket.meter : null
                                safeEnabled: model.socket ? model.socket.safeEnabled : false
                                cardConformsToHardware: cardItem.card ? cardItem.card.conformsToHardware : true
                                color: view.socketColor(model.socket, view.rippleRevision)
                                onSocketSelected: view.socketSelected(model.socket, cardItem.cardIndex, index)
                            }
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "topFade"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: metrics.stripWidth / 2
        visible: !flickable.atYBeginning
        gradient: Gradient {
            GradientStop { position: 0.0; color: colors.background }
            GradientStop { position: 1.0; color: "transparent" }
        }
    }

    Rectangle {
        objectName: "bottomFade"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: metrics.stripWidth / 2
        visible: flickable.interactive && !flickable.atYEnd
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 1.0; color: colors.background }
        }
    }
}
