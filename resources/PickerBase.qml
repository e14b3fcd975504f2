import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// The frame of every picker: a full-screen dialog that cannot be cancelled, which keeps the
// picked items in picking order and hands them over when OK is pressed. The items the picker
// starts with form the starting selection; a subclass lays out its items in `content`.
View {
    id: picker

    default property alias content: contentArea.data
    readonly property alias contentArea: contentArea

    property var selectedItems: []
    property var excludedItems: []
    property var activeItem: null
    property int maxSelectionCount: -1
    readonly property bool singleSelection: maxSelectionCount === 1
    property bool allowEmptySelection: true
    property bool showOkButton: true
    property bool highlightOriginalSelection: false
    property string infoText: ""
    readonly property int selectionCount: selectedItems.length
    property var startingSelection: []
    // A subclass may put its own rule in place of the default one.
    property bool okEnabled: selectionCount > 0 || allowEmptySelection
    readonly property bool active: viewStatus === ViewStatus.Active
    property bool _okPressed: false

    signal selectionDone(var items)
    signal itemPicked(var item)
    signal itemRemoved(var item)

    function selected(item) {
        return selectedItems.indexOf(item) >= 0;
    }

    function excluded(item) {
        return excludedItems.indexOf(item) >= 0;
    }

    function preSelected(item) {
        return startingSelection.indexOf(item) >= 0;
    }

    // Whether the selection changed.
    function addItem(item) {
        if (!item || selected(item))
            return false;
        if (singleSelection)
            clearSelections();
        if (maxSelectionCount >= 0 && selectedItems.length >= maxSelectionCount)
            return false;
        selectedItems = selectedItems.concat([item]);
        itemPicked(item);
        return true;
    }

    function removeItem(item) {
        const index = selectedItems.indexOf(item);
        if (index < 0)
            return false;
        const remaining = selectedItems.slice();
        remaining.splice(index, 1);
        selectedItems = remaining;
        itemRemoved(item);
        return true;
    }

    function clearSelections() {
        const removed = selectedItems;
        selectedItems = [];
        for (let i = 0; i < removed.length; ++i)
            itemRemoved(removed[i]);
    }

    function toggleItem(item) {
        return selected(item) ? removeItem(item) : addItem(item);
    }

    function accept() {
        if (!okEnabled || _okPressed)
            return;
        _okPressed = true;
        selectionDone(selectedItems.slice());
        closeView();
    }

    viewMode: ViewMode.FullScreen
    width: settings.screenWidth * settings.numberOfScreens
    height: settings.screenHeight

    onViewStatusChanged: {
        if (viewStatus === ViewStatus.Active) {
            startingSelection = selectedItems.slice();
            _okPressed = false;
        } else if (viewStatus === ViewStatus.Inactivating || viewStatus === ViewStatus.Hidden
                   || viewStatus === ViewStatus.Cached) {
            activeItem = null;
            selectedItems = [];
            excludedItems = [];
        }
    }

    topBarActions: [
        Action {
            objectName: "clearSelectionAction"
            text: qsTr("Clear Selection") + phrase.isTranslatable
            enabled: picker.selectionCount > 0
            onTriggered: picker.clearSelections()
        }
    ]

    Item {
        id: contentArea
        objectName: "pickerContent"
        anchors.fill: parent
        anchors.bottomMargin: metrics.stripWidth
    }

    CommonText {
        objectName: "pickerInfoText"
        anchors.right: okButton.left
        anchors.rightMargin: metrics.marginLarge
        anchors.verticalCenter: okButton.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: picker.infoText
    }

    ColorButton {
        id: okButton
        objectName: "pickerOkButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: metrics.stripWidth
        height: metrics.stripWidth
        visible: picker.showOkButton
        enabled: picker.okEnabled && !picker._okPressed
        text: qsTr("OK") + phrase.isTranslatable
        iconSource: "qrc:///Quorvel/components/img/checkmark"
        color: colors.darkGreen
        onClicked: picker.accept()
    }
}
