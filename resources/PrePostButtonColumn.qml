import QtQuick 2.15
import Quorvel.Components 2.0

// A title over three buttons choosing a send's tap point: pre-mute, pre-fader, post-fader.
Column {
    id: column

    property color backgroundColor: colors.channelDarkBg
    property color selectedColor: colors.lightGrey
    property string title
    property bool preMuteSelected: false
    property bool preFadeSelected: false
    property bool postFadeSelected: false

    signal preMutePressed()
    signal preFadePressed()
    signal postFadePressed()

    spacing: metrics.stripMargin

    Item {
        width: metrics.menuItemSize
        height: metrics.stripBlockHeightSmall / 2

        CommonText {
            objectName: "prePostTitle"
            anchors.fill: parent
            verticalAlignment: Text.AlignBottom
            elide: Text.ElideMiddle
            text: column.title
        }
    }

    Repeater {
        model: [
            { name: qsTr("Pre-M") + phrase.isTranslatable, selected: column.preMuteSelected },
            { name: qsTr("Pre-F") + phrase.isTranslatable, selected: column.preFadeSelected },
            { name: qsTr("Post") + phrase.isTranslatable, selected: column.postFadeSelected }
        ]

        MouseArea {
            id: button
            objectName: "prePostButton"
            readonly property string label: modelData.name
            width: metrics.menuItemSize
            height: metrics.stripBlockHeightSmall

            onClicked: {
                if (index === 0)
                    column.preMutePressed();
                else if (index === 1)
                    column.preFadePressed();
                else
                    column.postFadePressed();
            }

            ColorButtonBackground {
                objectName: "prePostButtonBackground"
                anchors.fill: parent
                bgColor: modelData.selected ? column.selectedColor : column.backgroundColor
                dimmed: button.pressed
            }

            CommonText {
                anchors.centerIn: parent
                font.pixelSize: metrics.fontSizeMedium
                text: button.label
            }
        }
    }
}
