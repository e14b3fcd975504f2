import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import Quorvel.Components 2.0
import kestrune 1.0

// Names a new preset of the console's selected channel and puts it in an existing group or a
// new one; the preset takes what the opener's creation scope says.
Dialog {
    id: dialog

    property int presetCreationScope: Preset.ChannelScope
    property bool _newGroup: false
    readonly property int nameLength: 12
    readonly property string groupName: _newGroup ? newGroupField.text : groupList.currentText

    function create() {
        presetManager.create(nameField.text, groupName, "", uiModel.currentSelection, presetCreationScope);
        closeView();
    }

    onVisibleChanged: {
        if (visible) {
            nameField.forceActiveFocus();
            nameField.selectAll();
        }
    }
    Component.onCompleted: {
        nameField.forceActiveFocus();
        nameField.selectAll();
    }

    component Field: Rectangle {
        property alias text: input.text
        property alias input: input

        function selectAll() {
            input.selectAll();
        }

        width: metrics.stripWidth * 2.5
        height: metrics.controlSizeLarge
        radius: metrics.stripMargin / 2
        color: colors.lightText

        TextInput {
            id: input
            anchors.fill: parent
            anchors.margins: metrics.marginMedium
            verticalAlignment: TextInput.AlignVCenter
            font.pixelSize: metrics.fontSizeLarge
            color: colors.background
            maximumLength: dialog.nameLength
            clip: true
        }
    }

    Rectangle {
        objectName: "addPresetFrame"
        anchors.centerIn: parent
        width: metrics.stripWidth * 4
        height: metrics.stripWidth * 3
        radius: metrics.stripMargin
        color: colors.channelLightBg

        // Taps stay in the frame.
        MouseArea {
            anchors.fill: parent
        }

        Column {
            anchors.fill: parent
            anchors.margins: metrics.marginExtraLarge
            spacing: metrics.marginLarge

            CommonText {
                objectName: "addPresetTitle"
                font.pixelSize: metrics.fontSizeLarge
                text: qsTr("Add New Preset") + phrase.isTranslatable
            }

            Row {
                spacing: metrics.marginLarge

                CommonText {
                    width: metrics.stripWidth
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Name:") + phrase.isTranslatable
                }
                Field {
                    id: nameField
                    objectName: "presetNameField"
                    text: "New Preset"
                }
            }

            Row {
                spacing: metrics.marginLarge

                CommonText {
                    width: metrics.stripWidth
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Group:") + phrase.isTranslatable
                }
                Controls.ComboBox {
                    id: groupList
                    objectName: "presetGroupList"
                    width: metrics.stripWidth * 2.5
                    height: metrics.controlSizeLarge
                    visible: !dialog._newGroup
                    model: presetGroupsModel
                    textRole: "name"

                    // The on-screen keyboard would cover the list: it goes first.
                    Connections {
                        target: groupList.popup

                        function onOpened() {
                            if (Qt.inputMethod.visible) {
                                Qt.inputMethod.hide();
                                groupList.popup.close();
                                groupList.popup.open();
                            }
                        }
                    }
                }
                Field {
                    id: newGroupField
                    objectName: "newGroupField"
                    visible: dialog._newGroup
                    text: "New group"
                    onVisibleChanged: {
                        if (visible) {
                            input.forceActiveFocus();
                            selectAll();
                        }
                    }
                }
                Rectangle {
                    objectName: "newGroupToggle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: metrics.controlSizeLarge
                    height: width
                    radius: width / 2
                    color: dialog._newGroup ? colors.darkRed : colors.darkGreen

                    Image {
                        anchors.centerIn: parent
                        width: parent.width / 2
                        height: width
                        fillMode: Image.PreserveAspectFit
                        source: "img/common/cross"
                        rotation: dialog._newGroup ? 0 : 45
                    }

                    MouseArea {
                        objectName: "newGroupToggleArea"
                        anchors.fill: parent
                        onClicked: dialog._newGroup = !dialog._newGroup
                    }
                }
            }
        }

        ColorButton {
            objectName: "addPresetCancel"
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            width: metrics.stripWidth
            height: metrics.stripWidth
            text: qsTr("Cancel") + phrase.isTranslatable
            iconSource: "qrc:///Quorvel/components/img/cross"
            color: colors.darkRed
            onClicked: dialog.closeView()
        }

        ColorButton {
            objectName: "addPresetCreate"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: metrics.stripWidth
            height: metrics.stripWidth
            text: qsTr("Create") + phrase.isTranslatable
            iconSource: "qrc:///Quorvel/components/img/checkmark"
            color: colors.darkGreen
            onClicked: dialog.create()
        }
    }
}
