import QtQuick 2.15
import kestrune 1.0

// The card listing of the routing view: the selected device's cards, with the selection
// state the routing view passes in.
Item {
    id: listing

    property var cardModel: null
    property int routeSelectionMode: RouteSelection.SelectSender
    property var channelSockets: []
    property bool rippleRoutingEnabled: false
    property var rippleRouteData: null

    signal socketSelected(var socket, int cardIndex, int socketIndex)

    Loader {
        id: loader
        objectName: "cardViewLoader"
        anchors.fill: parent
        sourceComponent: LocalIOCardView {
            cardModel: listing.cardModel
            routeSelectionMode: listing.routeSelectionMode
            channelSockets: listing.channelSockets
            rippleRoutingEnabled: listing.rippleRoutingEnabled
            rippleRouteData: listing.rippleRouteData
            onSocketSelected: listing.socketSelected(socket, cardIndex, socketIndex)
        }
    }
}
