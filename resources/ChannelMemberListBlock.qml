import QtQuick 2.15
import kestrune 1.0
import Kestrune.Ranges 1.0
import Kestrune.Components 1.0

// The member channels of a control group: one row each with the member's name and a bar of
// its total gain. The list stops at its bounds and lets clicks through to the block.
StripBlock {
    id: block

    // The group's member channels (a channel model).
    property QtObject model: null
    property bool safeEnabled: false

    ListView {
        id: list
        objectName: "memberList"
        anchors.fill: parent
        anchors.margins: metrics.marginExtraSmall
        clip: true
        interactive: false
        boundsBehavior: Flickable.StopAtBounds
        model: block.model

        delegate: Item {
            readonly property QtObject member: model.channel

            width: ListView.view.width
            height: metrics.stripBlockHeightSmall / 2 + metrics.stripBlockSpacing

            SafeCircle {
                id: safeMark
                objectName: "memberSafe"
                visible: block.safeEnabled
                anchors.left: parent.left
                anchors.verticalCenter: nameText.verticalCenter
            }

            Text {
                id: nameText
                objectName: "memberName"
                anchors.left: block.safeEnabled ? safeMark.right : parent.left
                anchors.leftMargin: block.safeEnabled ? metrics.marginExtraSmall : 0
                anchors.right: parent.right
                anchors.top: parent.top
                text: member ? member.name : ""
                color: colors.lightText
                font.pixelSize: metrics.fontSizeSmall
                elide: Text.ElideRight
            }

            GainIndicator {
                objectName: "memberGain"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: nameText.bottom
                height: 4
                value: member ? member.totalGain : GainRange.MinValue
                indicatorColor: colors.lightText
            }
        }
    }
}
