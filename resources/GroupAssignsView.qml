import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// The group assigns of the selected channel: a badge with the number of bus assigns and one
// cell per group bus, darker group colour while assigned; a click toggles the assign, except
// that a group channel is never assigned to its own bus. The page closes for strips that have
// no group assigns.
ChannelSubView {
    id: view

    readonly property QtObject sends: channel ? channel.sends : null

    // Whether a cell's send may be toggled for this channel.
    function assignable(send) {
        return !!send && !(channel && channel.type === Kestrune.StripTypeGroup && channel.busId === send.busId);
    }

    function toggleAssign(send) {
        if (!assignable(send))
            return false;
        send.enabled = !send.enabled;
        return true;
    }

    channel: uiModel.currentSelection
    excludedChannelTypes: [Kestrune.StripTypeMaster, Kestrune.StripTypeControlGroup, Kestrune.StripTypeMatrix,
                           Kestrune.StripTypeSoft, Kestrune.StripTypeSolo, Kestrune.StripTypeAux]
    title: qsTr("Group Assigns") + phrase.isTranslatable
    titleColor: channel ? colors.channelColor(channel.type) : colors.groupChannel
    viewMode: ViewMode.FullScreen
    width: settings.screenWidth * settings.numberOfScreens
    height: settings.screenHeight

    onChannelExcludedChanged: {
        if (channelExcluded)
            closeView();
    }
    Component.onCompleted: {
        if (channelExcluded)
            closeView();
    }

    Row {
        objectName: "groupAssignBadge"
        x: metrics.stripWidth / 4
        y: metrics.marginTop
        spacing: metrics.marginMedium

        Rectangle {
            width: metrics.letterCircleSize
            height: width
            radius: width / 2
            color: colors.groupChannel

            CommonText {
                objectName: "groupAssignCount"
                anchors.centerIn: parent
                text: view.sends ? view.sends.numberOfBusAssigns : 0
            }
        }

        CommonText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Group Assigns") + phrase.isTranslatable
        }
    }

    Grid {
        objectName: "groupAssignGrid"
        x: metrics.stripWidth / 4
        y: metrics.marginTop + metrics.letterCircleSize + metrics.marginLarge
        columns: settings.channelsPerBank
        spacing: 0

        Repeater {
            model: view.sends ? view.sends.groupAssigns : null

            Rectangle {
                id: cell

                readonly property QtObject send: modeldata

                objectName: "groupAssignCell"
                width: metrics.stripWidth
                height: metrics.outputBlockHeight
                color: send && send.enabled ? colors.channelShades(Kestrune.StripTypeGroup, 1) : colors.darkButton
                border.color: colors.background
                border.width: 1
                opacity: view.assignable(send) ? 1 : 0.5

                CommonText {
                    anchors.centerIn: parent
                    width: parent.width - 2 * metrics.marginSmall
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    text: cell.send ? cell.send.name : ""
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: view.toggleAssign(cell.send)
                }
            }
        }
    }
}
