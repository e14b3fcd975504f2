import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// Renames the selected channel and steps through the console's channels: Tab (or the next
// button) keeps the typed name and goes on to the next channel, Shift+Tab (or the previous
// button) to the previous one, with the new channel's name selected. Enter or "Done" keep
// the name and close; "Cancel" closes and keeps nothing more.
Dialog {
    id: dialog

    // The channel renamed: the console's selection, which the dialog follows.
    property QtObject channel: uiModel.currentSelection
    // The opener's request, shown under the title.
    property string text
    property alias inputText: field.text
    property alias maximumLength: field.maximumLength
    property alias validator: field.validator
    readonly property bool validInput: field.acceptableInput
    // The console's neighbours of the channel, found again for each channel and each showing.
    property QtObject previousChannel: null
    property QtObject nextChannel: null

    function findNeighbours() {
        const previous = uiModel.previousChannel();
        const next = uiModel.nextChannel();
        previousChannel = previous !== channel ? previous : null;
        nextChannel = next !== channel ? next : null;
    }

    function showChannel() {
        field.text = channel ? channel.name : "";
        findNeighbours();
        field.selectAll();
        field.forceActiveFocus();
    }

    // Only a name the field accepts reaches the channel.
    function storeName() {
        if (channel && field.acceptableInput && channel.name !== field.text)
            channel.name = field.text;
    }

    function moveTo(neighbour) {
        if (!neighbour)
            return;
        storeName();
        uiModel.selectChannel(neighbour);
        if (channel !== neighbour)
            channel = neighbour;
        showChannel();
    }

    function accept() {
        if (!field.acceptableInput)
            return;
        storeName();
        closeView();
    }

    onChannelChanged: {
        if (visible)
            showChannel();
    }
    onVisibleChanged: {
        if (visible)
            showChannel();
    }
    Component.onCompleted: {
        if (visible)
            showChannel();
    }

    Keys.onTabPressed: {
        moveTo((event.modifiers & Qt.ShiftModifier) ? previousChannel : nextChannel);
        event.accepted = true;
    }
    Keys.onBacktabPressed: {
        moveTo(previousChannel);
        event.accepted = true;
    }

    Rectangle {
        id: frame
        objectName: "channelNameFrame"
        anchors.centerIn: parent
        width: metrics.stripWidth * 4
        height: metrics.stripWidth * 3
        radius: metrics.stripMargin
        color: colors.channelLightBg

        // The frame keeps taps from reaching the dialog behind it.
        MouseArea {
            anchors.fill: parent
        }

        Column {
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: metrics.marginExtraLarge
            spacing: metrics.marginMedium

            CommonText {
                objectName: "channelNameHeading"
                width: parent.width
                elide: Text.ElideMiddle
                font.pixelSize: metrics.fontSizeLarge
                text: qsTr("Rename channel '%1'").arg(dialog.channel ? dialog.channel.name : "") + phrase.isTranslatable
            }

            CommonText {
                objectName: "channelNameRequest"
                width: parent.width
                visible: text !== ""
                font.pixelSize: metrics.fontSizeMedium
                text: dialog.text
            }

            Rectangle {
                width: parent.width
                height: metrics.stripBlockHeightSmall
                radius: metrics.stripMargin / 2
                color: colors.lightText

                InputLabel {
                    id: field
                    objectName: "channelNameField"
                    anchors.fill: parent
                    anchors.leftMargin: metrics.marginLarge
                    anchors.rightMargin: metrics.marginLarge
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: metrics.fontSizeLarge
                    color: colors.background
                    // A channel name: up to 18 characters, not blank.
                    maximumLength: 18
                    validator: RegExpValidator { regExp: /.*\S.*/ }
                    onAccepted: dialog.accept()
                }
            }

            CommonText {
                objectName: "channelNameHint"
                width: parent.width
                font.pixelSize: metrics.fontSizeSmall
                color: colors.darkText
                text: qsTr("Press Tab key to select next channel") + phrase.isTranslatable
            }
        }

        Row {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: metrics.marginMedium
            spacing: metrics.marginMedium

            ColorButton {
                objectName: "previousChannelButton"
                visible: dialog.previousChannel !== null
                width: metrics.stripWidth * 0.75
                height: metrics.stripWidth * 0.75
                text: dialog.previousChannel ? dialog.previousChannel.name : ""
                iconRotation: -90
                color: dialog.previousChannel ? colors.channelColor(dialog.previousChannel.type) : colors.lightGrey
                onClicked: dialog.moveTo(dialog.previousChannel)
            }

            ColorButton {
                objectName: "nextChannelButton"
                visible: dialog.nextChannel !== null
                width: metrics.stripWidth * 0.75
                height: metrics.stripWidth * 0.75
                text: dialog.nextChannel ? dialog.nextChannel.name : ""
                iconRotation: 90
                color: dialog.nextChannel ? colors.channelColor(dialog.nextChannel.type) : colors.lightGrey
                onClicked: dialog.moveTo(dialog.nextChannel)
            }
        }

        Row {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: metrics.marginMedium
            spacing: metrics.marginMedium

            ColorButton {
                objectName: "channelNameCancel"
                width: metrics.stripWidth * 0.75
                height: metrics.stripWidth * 0.75
                text: qsTr("Cancel") + phrase.isTranslatable
                iconSource: "img/common/cross"
                color: colors.darkRed
                onClicked: viewStack.pop()
            }

            ColorButton {
                objectName: "channelNameDone"
                enabled: dialog.validInput
                opacity: enabled ? 1 : 0.5
                width: metrics.stripWidth * 0.75
                height: metrics.stripWidth * 0.75
                text: qsTr("Done") + phrase.isTranslatable
                iconSource: "img/common/checkmark"
                color: colors.darkGreen
                onClicked: dialog.accept()
            }
        }
    }
}
