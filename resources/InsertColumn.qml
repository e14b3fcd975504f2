import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// One insert of the channel set-up page: where the insert send goes, what the return brings
// back and whether the insert is in, with the automixer block after insert B of an input
// channel. The send-and-return choice made in the routing view is kept for the next opening.
Column {
    id: column

    property QtObject channel: null
    property var shades: []
    property real blockHeight: metrics.stripBlockHeightSmall
    property QtObject insertObject: null
    property int insertType: InsertType.PreInsert
    property string insertLabel
    property int stereoMode: channel ? channel.stereoMode : 0
    property bool isSafe: false
    // The send-and-return choice of the last routing view opened from here.
    property bool autoRouteEnabled: true

    readonly property int sendRouteType: insertType === InsertType.PreInsert ? RouteSelectionType.PreInsertSendRoute
                                                                             : RouteSelectionType.PostInsertSendRoute
    readonly property int returnRouteType: insertType === InsertType.PreInsert ? RouteSelectionType.PreInsertReturnRoute
                                                                               : RouteSelectionType.PostInsertReturnRoute
    readonly property int channelType: channel ? channel.type : Kestrune.StripTypeEmpty
    readonly property bool isSolo: channelType === Kestrune.StripTypeSolo
    readonly property bool threeLegs: stereoMode === 2 || stereoMode === 3
    readonly property QtObject send: insertObject ? insertObject.sendSource : null
    readonly property QtObject insertReturn: insertObject ? insertObject.returnReceiver : null
    readonly property bool enabledInsert: insertObject !== null && insertObject.enabled
    readonly property bool returnRouted: insertReturn !== null && insertReturn.leftSocket.isRouted
    readonly property color channelColor: colors.channelColor(channelType)
    readonly property bool showsAutomixer: channelType === Kestrune.StripTypeInput && insertType === InsertType.PostInsert
                                           && (automixer.mixerAEnabled || automixer.mixerBEnabled)

    // Trims can be set only where a leg is routed to something other than an internal socket.
    readonly property bool sendLeftTrimEnabled: sendTrimAllowed(sendBlock.leftRoutes)
    readonly property bool sendRightTrimEnabled: sendTrimAllowed(sendBlock.rightRoutes)
    readonly property bool sendCentreTrimEnabled: threeLegs && sendTrimAllowed(sendBlock.centerRoutes)
    readonly property bool returnLeftTrimEnabled: returnTrimAllowed(insertReturn ? insertReturn.leftSocket : null)
    readonly property bool returnRightTrimEnabled: returnTrimAllowed(insertReturn ? insertReturn.rightSocket : null)
    readonly property bool returnCentreTrimEnabled: threeLegs && insertReturn !== null
                                                    && returnTrimAllowed(insertReturn.centerSocket)

    function sendTrimAllowed(routes) {
        if (!routes || routes.count === 0)
            return false;
        const receiver = routes.itemAt(0);
        return receiver !== null && receiver.socketType !== SocketType.Internal;
    }

    function returnTrimAllowed(socket) {
        return socket !== null && socket !== undefined && socket.isRouted && socket.senderSocket !== null
                && socket.senderSocket.socketType !== SocketType.Internal;
    }

    // Opens the routing view with the remembered choice and follows what the user makes of it.
    function openRouting(title, type) {
        const view = openIORoutingView(title, {
            "routeSelectionType": type,
            "autoRouteEnabled": column.autoRouteEnabled
        });
        if (view)
            openedView.target = view;
    }

    spacing: metrics.stripBlockSpacing

    Connections {
        id: openedView
        objectName: "openedRoutingView"
        target: null
        ignoreUnknownSignals: true
        function onAutoRouteEnabledChanged() {
            column.autoRouteEnabled = openedView.target.autoRouteEnabled;
        }
    }

    Row {
        spacing: metrics.marginMedium

        CommonText {
            objectName: "insertHeading"
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: metrics.fontSizeMedium
            text: qsTr("Insert") + phrase.isTranslatable
        }
        LetterCircle {
            objectName: "insertLetter"
            anchors.verticalCenter: parent.verticalCenter
            letter: column.insertLabel
        }
    }

    Column {
        objectName: "insertBlocks"
        visible: !column.isSolo
        spacing: metrics.stripBlockSpacing

        SendBlock {
            id: sendBlock
            objectName: "insertSendBlock"
            width: metrics.stripWidth
            height: column.blockHeight
            shades: column.shades
            channel: column.channel
            stereoMode: column.stereoMode
            leftSocket: column.send ? column.send.leftSocket : null
            rightSocket: column.send ? column.send.rightSocket : null
            centerSocket: column.send && column.threeLegs && column.send.centerSocket !== undefined
                          ? column.send.centerSocket : null
            trim: column.insertObject ? column.insertObject.sendTrim : 0
            safe: column.isSafe
            onClicked: column.openRouting(qsTr("Insert Send") + phrase.isTranslatable, column.sendRouteType)
        }

        CommonText {
            objectName: "returnLabel"
            text: qsTr("Return") + phrase.isTranslatable
        }

        ReturnBlock {
            objectName: "insertReturnBlock"
            width: metrics.stripWidth
            height: column.blockHeight
            shades: column.shades
            receiver: column.insertReturn
            mode: column.stereoMode
            trim: column.insertObject ? column.insertObject.returnTrim : 0
            safe: column.isSafe
            onClicked: column.openRouting(qsTr("Insert Return") + phrase.isTranslatable, column.returnRouteType)
        }

        ColorButton {
            objectName: "insertOnButton"
            width: metrics.stripWidth
            height: metrics.stripWidth
            text: (column.enabledInsert ? qsTr("Insert On") : qsTr("Insert Off")) + phrase.isTranslatable
            iconSource: "qrc:/img/mainmenu/power"
            color: column.enabledInsert ? column.channelColor : colors.lightGrey
            onClicked: {
                if (column.insertObject)
                    column.insertObject.enabled = !column.insertObject.enabled;
            }
        }
    }

    Column {
        objectName: "automixerBlocks"
        visible: column.showsAutomixer
        spacing: metrics.stripBlockSpacing

        CommonText {
            objectName: "ammLabel"
            text: qsTr("AMM") + phrase.isTranslatable
        }

        AutoMixerBlock {
            objectName: "automixerBlock"
            readonly property QtObject channelAutomixer: column.channel ? column.channel.channelAutomixer : null
            width: metrics.stripWidth
            height: column.blockHeight
            shades: column.shades
            automixer: channelAutomixer
            weight: channelAutomixer ? channelAutomixer.automixerWeight : 0
            ammMode: channelAutomixer ? channelAutomixer.automixerMode : ChannelAutoMixer.MixerOff
            meterModel: channelAutomixer ? channelAutomixer.shareMeter : null
            ammActive: channelAutomixer ? channelAutomixer.active : false
            onClicked: openChannelAutoMixView()
        }
    }
}
