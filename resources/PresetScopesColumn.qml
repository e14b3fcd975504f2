import QtQuick 2.15
import Quorvel.Components 2.0

// The recall scope of a preset load: every item of the scope model as a button, an "All"
// button on request, and fades at the list's ends while it can scroll further.
Item {
    id: column

    property real buttonSize: metrics.controlSizeLarge
    property bool showAllScopesButton: false
    property QtObject scopeModel: null
    property alias scopeListPosition: list.currentIndex
    // The list's highlight stays this far from its top.
    readonly property real highlightTop: 50
    readonly property real highlightBottom: 70

    width: metrics.stripWidth

    CommonText {
        id: label
        objectName: "recallScopeLabel"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: metrics.fontSizeMedium
        text: qsTr("Recall\nScope") + phrase.isTranslatable
    }

    Rectangle {
        id: allButton
        objectName: "allScopesButton"
        anchors.top: label.bottom
        anchors.topMargin: metrics.marginSmall
        width: parent.width
        height: column.showAllScopesButton ? column.buttonSize : 0
        visible: column.showAllScopesButton
        radius: metrics.stripMargin
        readonly property bool allSelected: column.scopeModel ? column.scopeModel.allSelected : false
        color: allSelected ? colors.presetItem : colors.darkGrey
        border.color: allSelected ? colors.presetItem : colors.lightGrey

        CommonText {
            anchors.centerIn: parent
            font.pixelSize: metrics.fontSizeMedium
            text: qsTr("All") + phrase.isTranslatable
        }

        MouseArea {
            objectName: "allScopesArea"
            anchors.fill: parent
            onClicked: column.scopeModel.toggleSelectAll()
        }
    }

    ListView {
        id: list
        objectName: "scopeList"
        anchors.top: allButton.bottom
        anchors.topMargin: metrics.marginSmall
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        spacing: metrics.marginSmall
        model: column.scopeModel
        highlightMoveDuration: 0
        preferredHighlightBegin: column.highlightTop
        preferredHighlightEnd: column.highlightBottom
        highlightRangeMode: ListView.ApplyRange

        delegate: Rectangle {
            readonly property QtObject scope: model.modelData
            readonly property bool shown: !scope.excluded

            objectName: "scopeItem"
            width: list.width
            height: shown ? column.buttonSize : 0
            visible: shown
            radius: metrics.stripMargin
            color: scope.selected ? colors.presetItem : colors.darkGrey
            border.color: scope.selected ? color : (scope.scopeEnabled ? colors.lightGrey : colors.mediumGrey)

            CommonText {
                objectName: "scopeItemText"
                anchors.fill: parent
                anchors.margins: metrics.marginSmall
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                font.pixelSize: metrics.fontSizeSmall
                color: scope.scopeEnabled ? colors.lightText : colors.lightGrey
                text: scope.name
            }

            MouseArea {
                objectName: "scopeItemArea"
                anchors.fill: parent
                onClicked: {
                    if (scope.scopeEnabled)
                        scope.selected = !scope.selected;
                }
            }
        }
    }

    ListFade {
        objectName: "scopeListTopFade"
        anchors.top: list.top
        shown: !list.atYBeginning
    }

    ListFade {
        objectName: "scopeListBottomFade"
        anchors.bottom: list.bottom
        rotation: 180
        shown: !list.atYEnd
    }

    component ListFade: Rectangle {
        property bool shown: false

        width: parent ? parent.width : 0
        height: metrics.stripWidth / 4
        opacity: shown ? 1.0 : 0.0
        gradient: Gradient {
            GradientStop { position: 0.0; color: colors.background }
            GradientStop { position: 1.0; color: "transparent" }
        }

        Behavior on opacity {
            NumberAnimation { duration: metrics.fastTime }
        }
    }
}
