import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// The outputs column of the channel set-up page: how many aux sends and group assigns the
// channel has, how many places its direct output feeds, where the direct output taps the
// channel and which solo buses it is on.
Column {
    id: column

    property QtObject channel: null
    property var shades: []
    property color auxColor: colors.auxChannel
    property color groupColor: colors.groupChannel
    property color channelColor: colors.channelColor(channelType)

    readonly property int channelType: channel ? channel.type : Kestrune.StripTypeEmpty
    readonly property bool isInput: channelType === Kestrune.StripTypeInput
    readonly property bool isGroup: channelType === Kestrune.StripTypeGroup
    readonly property bool isSolo: channelType === Kestrune.StripTypeSolo
    readonly property QtObject sends: channel ? channel.sends : null
    readonly property QtObject safes: channel ? channel.safes : null
    readonly property QtObject output: channel ? channel.output : null
    readonly property QtObject directOut: output ? output.audioSource : null
    readonly property int auxSendCount: sends ? sends.numberOfEnabledAuxSends : 0
    readonly property int groupAssignCount: sends ? sends.numberOfBusAssigns : 0
    readonly property int directOutCount: Math.max(directLeft.count, directRight.count)
    readonly property bool auxSendsSafe: isInput && safes !== null && safes.auxSendsSafeEnabled
    readonly property bool groupAssignsSafe: (isInput || isGroup) && safes !== null && safes.groupAssignsSafeEnabled
    readonly property bool directOutsSafe: channel !== null && !isSolo && channelType !== Kestrune.StripTypeControlGroup
                                           && safes !== null && safes.directOutsSafeEnabled

    spacing: metrics.stripBlockSpacing

    RouteModel {
        id: directLeft
        senderSocket: column.directOut ? column.directOut.leftSocket : null
        socketStore: socketStorage
    }
    RouteModel {
        id: directRight
        senderSocket: column.directOut ? column.directOut.rightSocket : null
        socketStore: socketStorage
    }

    CommonText {
        objectName: "outputsHeading"
        font.pixelSize: metrics.fontSizeMedium
        text: qsTr("Outputs") + phrase.isTranslatable
    }

    CountBlock {
        objectName: "auxSendsBlock"
        visible: column.isInput
        label: (column.auxSendCount === 1 ? qsTr("Aux Send") : qsTr("Aux Sends")) + phrase.isTranslatable
        count: column.auxSendCount
        countColor: column.auxColor
        safe: column.auxSendsSafe
        onClicked: viewStack.openView("ChannelAuxSendsSetup.qml", "Aux Sends",
                                      { "title": qsTr("Aux Sends") + phrase.isTranslatable }, false)
    }

    CountBlock {
        objectName: "groupAssignsBlock"
        visible: column.isInput || column.isGroup
        label: (column.groupAssignCount === 1 ? qsTr("Group Assign") : qsTr("Group Assigns")) + phrase.isTranslatable
        count: column.groupAssignCount
        countColor: column.groupColor
        safe: column.groupAssignsSafe
        onClicked: viewStack.openView("GroupAssignsView.qml", "Group Assigns", {}, false)
    }

    CountBlock {
        objectName: "directOutputsBlock"
        visible: column.output !== null
        label: qsTr("Direct Outputs") + phrase.isTranslatable
        count: column.directOutCount
        countColor: column.channelColor
        safe: column.directOutsSafe
        onClicked: openIORoutingView(qsTr("Output Selection") + phrase.isTranslatable,
                                     { "routeSelectionType": RouteSelectionType.OutputRoute })
    }

    Column {
        objectName: "directOutPosition"
        visible: column.isInput && column.output !== null
        spacing: metrics.marginSmall

        CommonText {
            text: qsTr("Direct Out Position") + phrase.isTranslatable
        }

        Row {
            spacing: metrics.marginSmall

            Repeater {
                model: [
                    { "name": qsTr("PRE-M"), "position": Kestrune.Bus_PreMute },
                    { "name": qsTr("PRE-F"), "position": Kestrune.Bus_PreFade },
                    { "name": qsTr("POST"), "position": Kestrune.Bus_PostFade }
                ]

                StripBlock {
                    objectName: "directOutPositionBlock"
                    readonly property string label: modelData.name + phrase.isTranslatable
                    readonly property bool chosen: column.output !== null && column.output.position === modelData.position
                    width: metrics.stripWidth / 3 - metrics.marginSmall
                    height: metrics.stripBlockHeightSmall / 2
                    shades: column.shades
                    radius: 4
                    showOverrideColor: chosen
                    overrideColor: column.channelColor
                    border.width: column.directOutsSafe ? metrics.marginExtraSmall : 0
                    border.color: colors.safe
                    onClicked: column.output.position = modelData.position

                    CommonText {
                        anchors.centerIn: parent
                        font.pixelSize: metrics.fontSizeSmall
                        text: parent.label
                    }
                }
            }
        }
    }

    Column {
        objectName: "soloBuses"
        visible: column.channel !== null && !column.isSolo
        spacing: metrics.marginSmall

        CommonText {
            text: qsTr("Solo Bus") + phrase.isTranslatable
        }

        Row {
            spacing: metrics.marginMedium

            Repeater {
                model: 2

                MouseArea {
                    objectName: "soloBusToggle" + (index + 1)
                    readonly property bool on: column.channel !== null
                                               && (index === 0 ? column.channel.onSoloBus1 : column.channel.onSoloBus2)
                    width: metrics.controlSizeMedium
                    height: width
                    onClicked: {
                        if (index === 0)
                            column.channel.toggleSoloBus1();
                        else
                            column.channel.toggleSoloBus2();
                    }

                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: parent.on ? colors.soloChannel : colors.darkButton
                        opacity: parent.pressed ? 0.8 : 1
                    }
                    CommonText {
                        anchors.centerIn: parent
                        text: String(index + 1)
                    }
                }
            }
        }
    }

    // A labelled count that opens the page behind it.
    component CountBlock: StripBlock {
        id: countBlock

        property string label
        property int count: 0
        property color countColor: colors.lightText
        property bool safe: false

        width: metrics.stripWidth
        height: metrics.stripBlockHeightSmall
        shades: column.shades
        radius: 8
        border.width: safe ? metrics.marginExtraSmall : 0
        border.color: colors.safe

        CommonText {
            objectName: "countLabel"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: metrics.marginMedium
            text: countBlock.label
        }
        CommonText {
            objectName: "countValue"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.rightMargin: metrics.marginMedium
            font.pixelSize: metrics.fontSizeLarge
            color: countBlock.countColor
            text: String(countBlock.count)
        }
    }
}
