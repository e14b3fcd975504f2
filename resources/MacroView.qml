import QtQuick 2.15
import QtQuick.Window 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// Where the user arranges the macro bar: every macro definition that is not placed, in a grid
// on all screens but the last. A button dragged onto the bar is placed there; a bar button
// dragged here leaves the bar and comes back to the grid. While the view stays open a placed
// button leaves its cell empty, so that the buttons the user is reaching for do not move
// under the pointer; the grid closes up when the view is next shown.
View {
    id: view

    readonly property bool isMacroView: true
    property MacroManager manager: MacroManager {}
    readonly property QtObject placed: uiModel.session ? uiModel.session.macros : null
    readonly property int columnsPerScreen: 7
    readonly property int gridScreens: Math.max(1, settings.numberOfScreens - 1)
    // The row of the view button being dragged, or -1.
    property int draggedRow: -1
    property alias available: availableMacros

    title: qsTr("Macros") + phrase.isTranslatable
    titleColor: "orange"
    width: settings.screenWidth * settings.numberOfScreens

    onViewStatusChanged: {
        if (viewStatus === ViewStatus.Active)
            refresh();
    }
    Component.onCompleted: refresh()

    MacroModel {
        id: availableMacros
    }

    // The grid's cells in order: the macro index each shows, or -1 for the empty cell a
    // button placed on the bar left behind.
    ListModel {
        id: cells
    }

    function isPlaced(macroIndex) {
        return !!placed && placed.contains(macroIndex);
    }

    function append(macroIndex) {
        if (!availableMacros.insertMacro(manager.name(macroIndex), macroIndex, manager.iconUrl(macroIndex),
                                         manager.color(macroIndex), availableMacros.count))
            return false;
        cells.append({ "macroIndex": macroIndex });
        return true;
    }

    // Lists every definition neither placed nor listed, drops what a session change placed,
    // and lays the grid out anew without empty cells.
    function refresh() {
        for (let index = 0; index < manager.macroArray.length; ++index) {
            if (!isPlaced(index) && !availableMacros.contains(index))
                append(index);
        }
        for (let row = availableMacros.count - 1; row >= 0; --row) {
            if (isPlaced(availableMacros.itemAt(row).macroIndex))
                availableMacros.removeMacroAt(row);
        }
        cells.clear();
        for (let row = 0; row < availableMacros.count; ++row)
            cells.append({ "macroIndex": availableMacros.itemAt(row).macroIndex });
    }

    // A bar button dropped on the view: off the bar and back into the grid.
    function takeFromBar(macroIndex) {
        if (!manager.removeMacro(macroIndex))
            return false;
        if (!availableMacros.contains(macroIndex))
            append(macroIndex);
        return true;
    }

    // A button of the grid placed on the bar: off the list, its cell left empty.
    function takeFromGrid(cell) {
        const macroIndex = cells.get(cell).macroIndex;
        for (let row = 0; row < availableMacros.count; ++row) {
            if (availableMacros.itemAt(row).macroIndex === macroIndex) {
                availableMacros.removeMacroAt(row);
                break;
            }
        }
        cells.setProperty(cell, "macroIndex", -1);
    }

    DropArea {
        objectName: "viewDropArea"
        anchors.fill: parent
        keys: ["macroBarButton", "macroViewButton"]
        onDropped: {
            if (drop.keys.indexOf("macroBarButton") >= 0) {
                if (view.takeFromBar(drop.source.macroIndex))
                    drop.accept(Qt.MoveAction);
            } else {
                // A button of the view stays at its own row.
                drop.accept(Qt.IgnoreAction);
            }
        }
    }

    GridView {
        id: grid
        objectName: "macroGrid"
        x: 0
        y: metrics.marginTop
        width: settings.screenWidth * view.gridScreens
        height: parent.height - y
        cellWidth: settings.screenWidth / view.columnsPerScreen
        cellHeight: metrics.macroBarHeight + metrics.marginLarge
        interactive: contentHeight > height
        clip: true
        model: cells

        delegate: MacroDelegate {
            id: button
            objectName: "macroViewButton"

            readonly property int macroIndex: model.macroIndex

            visible: macroIndex >= 0
            enabled: macroIndex >= 0

            width: grid.cellWidth - metrics.marginMedium
            height: metrics.macroBarHeight
            title: view.manager.name(macroIndex)
            icon: view.manager.iconUrl(macroIndex)
            iconRotation: view.manager.iconRotation(macroIndex)
            color: view.manager.color(macroIndex)
            checkable: view.manager.isCheckable(macroIndex)
            checked: view.manager.isChecked(macroIndex)
            opacity: view.draggedRow === index ? 0.3 : 1
            // A dragged button keeps the pointer from the grid's own scrolling.
            preventStealing: view.draggedRow >= 0

            onPressAndHold: view._startDrag(button, index)
            onPositionChanged: {
                if (view.draggedRow >= 0)
                    view._dragMoved(button, mouse);
            }
            onReleased: view._endDrag()
            onCanceled: view._endDrag()
        }
    }

    Text {
        objectName: "macroViewHint"
        x: settings.screenWidth * view.gridScreens + metrics.stripWidth
        width: settings.screenWidth - 2 * metrics.stripWidth
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: colors.lightText
        font.pixelSize: metrics.fontSizeExtraLarge
        text: availableMacros.count > 0
              ? qsTr("Drag macros to the macro bar or away from the macro bar.") + phrase.isTranslatable
              : qsTr("No macros left. Drag them back from Macro bar to here.") + phrase.isTranslatable
    }

    property Item _proxy: null

    Component {
        id: dragProxy

        MacroDelegate {
            objectName: "macroDragProxy"
            property int macroIndex: -1

            enabled: false
            Drag.keys: ["macroViewButton"]
            Drag.source: this
            Drag.hotSpot.x: width / 2
            Drag.hotSpot.y: height / 2
        }
    }

    function _startDrag(button, row) {
        const layer = button.Window.contentItem;
        const at = button.mapToItem(layer, 0, 0);
        draggedRow = row;
        _proxy = dragProxy.createObject(layer, {
            "x": at.x, "y": at.y, "width": button.width, "height": button.height,
            "macroIndex": button.macroIndex, "title": button.title, "icon": button.icon,
            "color": button.color, "iconRotation": button.iconRotation
        });
        _proxy.Drag.active = true;
    }

    function _dragMoved(button, mouse) {
        if (!_proxy)
            return;
        const at = button.mapToItem(_proxy.parent, mouse.x, mouse.y);
        _proxy.x = at.x - _proxy.width / 2;
        _proxy.y = at.y - _proxy.height / 2;
    }

    function _endDrag() {
        if (!_proxy) {
            draggedRow = -1;
            return;
        }
        const row = draggedRow;
        const action = _proxy.Drag.drop();
        _proxy.Drag.active = false;
        _proxy.destroy();
        _proxy = null;
        draggedRow = -1;
        // Placed on the bar: it leaves the list and its cell empty.
        if (action === Qt.MoveAction && row >= 0 && row < cells.count)
            takeFromGrid(row);
    }
}
