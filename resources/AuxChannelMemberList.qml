import QtQuick 2.15
import kestrune 1.0
import Kestrune.Ranges 1.0
import Kestrune.Components 1.0

// The members of a bus strip: the enabled members by name, each with a bar of its send gain
// when asked; a member that is not enabled takes no room.
StripBlock {
    id: block

    property QtObject model: null
    property bool showGainIndicator: false

    ListView {
        id: list
        objectName: "memberList"
        anchors.fill: parent
        anchors.margins: metrics.marginExtraSmall
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        pressDelay: 10
        cacheBuffer: 16 * metrics.stripBlockHeightSmall
        model: block.model

        delegate: Item {
            id: row
            objectName: "memberRow"

            readonly property QtObject member: modeldata
            readonly property bool memberEnabled: member ? member.enabled : false

            width: ListView.view.width
            height: !memberEnabled ? 0
                    : (block.showGainIndicator ? metrics.stripBlockHeightSmall / 2 + metrics.stripBlockSpacing : 24)
            opacity: memberEnabled ? 1 : 0
            visible: memberEnabled

            Text {
                id: nameText
                objectName: "memberName"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                text: row.member ? row.member.name : ""
                color: colors.lightText
                font.pixelSize: metrics.fontSizeSmall
                elide: Text.ElideMiddle
            }

            GainIndicator {
                objectName: "memberGain"
                visible: block.showGainIndicator
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: nameText.bottom
                height: 4
                value: row.member ? row.member.gain : GainRange.MinValue
                indicatorColor: colors.lightText
            }
        }
    }
}
