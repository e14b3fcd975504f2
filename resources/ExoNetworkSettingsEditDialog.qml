import QtQuick 2.15
import Quorvel.Components 2.0

// Edits the IPv4 address, subnet mask and gateway of a RAZID card, each in four fields of
// up to three digits. "." or Return moves on to the next field; "Update" is offered only
// while every field holds an acceptable number.
Dialog {
    id: dialog

    property string ipAddress
    property string subnetMask
    property string gateway
    readonly property var fields: [address1, address2, address3, address4, subnet1, subnet2, subnet3, subnet4,
                                   gateway1, gateway2, gateway3, gateway4]
    readonly property bool allAcceptable: {
        for (var i = 0; i < fields.length; ++i) {
            if (!fields[i].acceptableInput)
                return false;
        }
        return true;
    }

    signal okClicked(string address, string subnet, string gateway)

    function fill(row, text) {
        var parts = text.split(".");
        for (var i = 0; i < row.length; ++i)
            row[i].text = i < parts.length ? parts[i] : "";
    }

    function joined(row) {
        return row.map(function(field) { return field.text; }).join(".");
    }

    function moveOn(field) {
        var index = fields.indexOf(field);
        if (index >= 0 && index + 1 < fields.length)
            fields[index + 1].focusInput();
    }

    function update() {
        if (!allAcceptable)
            return;
        var address = joined([address1, address2, address3, address4]);
        var subnet = joined([subnet1, subnet2, subnet3, subnet4]);
        var gatewayText = joined([gateway1, gateway2, gateway3, gateway4]);
        viewStack.closeView(dialog);
        okClicked(address, subnet, gatewayText);
    }

    title: qsTr("RAZID Network") + phrase.isTranslatable

    Component.onCompleted: {
        fill([address1, address2, address3, address4], ipAddress);
        fill([subnet1, subnet2, subnet3, subnet4], subnetMask);
        fill([gateway1, gateway2, gateway3, gateway4], gateway);
        address1.focusInput();
    }
    onVisibleChanged: {
        if (visible)
            address1.focusInput();
    }

    Rectangle {
        objectName: "networkSettingsFrame"
        anchors.centerIn: parent
        width: metrics.stripWidth * 5
        height: metrics.stripWidth * 3
        radius: metrics.stripMargin
        color: colors.channelLightBg

        MouseArea {
            anchors.fill: parent
        }

        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: metrics.stripMargin
            spacing: metrics.marginLarge

            CommonText {
                objectName: "networkSettingsHeading"
                font.pixelSize: metrics.fontSizeLarge
                text: qsTr("RAZID network settings") + phrase.isTranslatable
            }

            Grid {
                columns: 8
                columnSpacing: metrics.marginSmall
                rowSpacing: metrics.marginMedium
                verticalItemAlignment: Grid.AlignVCenter

                RowLabel { text: qsTr("IPv4 address:") + phrase.isTranslatable }
                NumberField { id: address1; objectName: "addressField1"; lowest: 1 }
                Dot {}
                NumberField { id: address2; objectName: "addressField2" }
                Dot {}
                NumberField { id: address3; objectName: "addressField3" }
                Dot {}
                NumberField { id: address4; objectName: "addressField4"; lowest: 1 }

                RowLabel { text: qsTr("Subnet mask:") + phrase.isTranslatable }
                NumberField { id: subnet1; objectName: "subnetField1" }
                Dot {}
                NumberField { id: subnet2; objectName: "subnetField2" }
                Dot {}
                NumberField { id: subnet3; objectName: "subnetField3" }
                Dot {}
                NumberField { id: subnet4; objectName: "subnetField4" }

                RowLabel { text: qsTr("Gateway:") + phrase.isTranslatable }
                NumberField { id: gateway1; objectName: "gatewayField1" }
                Dot {}
                NumberField { id: gateway2; objectName: "gatewayField2" }
                Dot {}
                NumberField { id: gateway3; objectName: "gatewayField3" }
                Dot {}
                NumberField { id: gateway4; objectName: "gatewayField4" }
            }
        }

        Row {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: metrics.marginMedium
            spacing: metrics.marginMedium

            TextButton {
                objectName: "networkCancelButton"
                width: metrics.stripWidth
                height: metrics.stripBlockHeightSmall
                text: qsTr("Cancel") + phrase.isTranslatable
                onClicked: viewStack.closeView(dialog)
            }

            TextButton {
                objectName: "networkUpdateButton"
                width: metrics.stripWidth
                height: metrics.stripBlockHeightSmall
                enabled: dialog.allAcceptable
                text: qsTr("Update") + phrase.isTranslatable
                onClicked: dialog.update()
            }
        }
    }

    component RowLabel: CommonText {
        width: metrics.stripWidth * 1.5
        font.pixelSize: metrics.fontSizeMedium
    }

    component Dot: CommonText {
        font.pixelSize: metrics.fontSizeMedium
        text: "."
    }

    // One number of a dotted address.
    component NumberField: Rectangle {
        id: box

        property int lowest: 0
        property alias text: input.text
        readonly property alias acceptableInput: input.acceptableInput

        function focusInput() {
            input.forceActiveFocus();
        }

        width: metrics.controlSizeLarge
        height: metrics.stripBlockHeightSmall
        radius: metrics.stripMargin / 2
        color: colors.lightText
        border.width: input.activeFocus ? 2 : 0
        border.color: colors.razid

        TextInput {
            id: input
            objectName: "numberInput"
            anchors.fill: parent
            anchors.margins: metrics.marginSmall
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            font.pixelSize: metrics.fontSizeMedium
            color: colors.background
            maximumLength: 3
            inputMethodHints: Qt.ImhDigitsOnly
            validator: IntValidator { bottom: box.lowest; top: 255 }
            Keys.onPressed: {
                if (event.key === Qt.Key_Period || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    dialog.moveOn(box);
                    event.accepted = true;
                }
            }
        }
    }
}
