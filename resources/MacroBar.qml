import QtQuick 2.15
import QtQuick.Window 2.15
import kestrune 1.0

// The session's placed macros along every screen but the last, in pages of ten buttons per
// screen. Outside the macro view a click runs a macro and a swipe turns the page; while the
// macro view is open the buttons are dragged: over another button to exchange the two, onto
// the view to take the macro off the bar. Buttons of the view dropped here are placed last.
Item {
    id: bar

    property MacroManager manager: MacroManager {}
    property QtObject macros: uiModel.session ? uiModel.session.macros : null
    // The open macro view, or none.
    property QtObject macroView: null
    readonly property bool macroViewOpen: macroView !== null

    readonly property int screens: Math.max(1, settings.numberOfScreens - 1)
    readonly property int pageSize: buttonsPerScreen * screens
    readonly property real buttonWidth: width / pageSize
    readonly property int count: macros ? macros.count : 0
    readonly property int pageCount: Math.max(1, Math.ceil(count / pageSize))
    property int currentPage: 0
    // The bar button being dragged, or -1.
    property int draggedIndex: -1

    readonly property int buttonsPerScreen: 10
    readonly property int pageScrollMs: 200
    readonly property int edgeScrollIntervalMs: 50

    width: settings.screenWidth * screens
    height: metrics.macroBarHeight

    function showPage(page) {
        const target = Math.max(0, Math.min(page, pageCount - 1));
        currentPage = target;
        pageAnimation.stop();
        pageAnimation.to = target * width;
        pageAnimation.start();
    }

    function runAt(row) {
        const entry = macros ? macros.itemAt(row) : null;
        if (!entry)
            return;
        const index = entry.macroIndex;
        manager.runMacro(index, !manager.isChecked(index));
    }

    // Exchanges two buttons of the bar (while the macro view is open).
    function swapButtons(from, to) {
        if (from === to || from < 0 || to < 0 || from >= count || to >= count)
            return false;
        macros.swapMacros(from, to);
        return true;
    }

    // A button of the macro view dropped on the bar: placed last, and the last page shown.
    function placeFromView(macroIndex) {
        const placed = manager.addMacro(macroIndex, count);
        if (placed)
            showPage(pageCount - 1);
        return placed;
    }

    // Macros taken off the bar may leave the page shown empty: the last page left is shown.
    onPageCountChanged: {
        if (currentPage > pageCount - 1)
            showPage(pageCount - 1);
    }
    onMacroViewOpenChanged: {
        if (!macroViewOpen)
            showPage(0);
    }

    // With nothing placed a press and hold on the empty bar opens the macro view.
    MouseArea {
        objectName: "emptyBarArea"
        anchors.fill: parent
        onPressAndHold: {
            if (bar.count === 0)
                bar.manager.openMacroView();
        }
    }

    NumberAnimation {
        id: pageAnimation
        objectName: "pageAnimation"
        target: list
        property: "contentX"
        duration: bar.pageScrollMs
        easing.type: Easing.OutCubic
    }

    Timer {
        id: edgeScrollPause
        interval: bar.edgeScrollIntervalMs
    }

    ListView {
        id: list
        objectName: "macroList"
        anchors.fill: parent
        orientation: ListView.Horizontal
        interactive: false
        clip: true
        model: bar.macros

        delegate: MacroDelegate {
            id: button
            objectName: "macroBarButton"

            readonly property int macroIndex: model.macroIndex
            property real pressX: 0

            width: bar.buttonWidth
            height: bar.height
            title: bar.manager.name(macroIndex)
            icon: bar.manager.iconUrl(macroIndex)
            iconRotation: bar.manager.iconRotation(macroIndex)
            color: bar.manager.color(macroIndex)
            checkable: bar.manager.isCheckable(macroIndex)
            checked: bar.manager.isChecked(macroIndex)
            opacity: bar.draggedIndex === index ? 0.3 : 1

            onPressed: pressX = mouse.x
            onClicked: {
                if (!bar.macroViewOpen)
                    bar.runAt(index);
            }
            onPressAndHold: {
                if (bar.macroViewOpen)
                    bar._startDrag(button, index, mouse);
                else
                    bar.runAt(index);
            }
            onPositionChanged: {
                if (bar.draggedIndex >= 0)
                    bar._dragMoved(button, mouse);
            }
            onReleased: {
                if (bar.draggedIndex >= 0) {
                    bar._endDrag();
                } else if (!bar.macroViewOpen && Math.abs(mouse.x - pressX) > bar.buttonWidth / 2) {
                    // A swipe turns one page; a flick does nothing more.
                    bar.showPage(bar.currentPage + (mouse.x < pressX ? 1 : -1));
                }
            }
            onCanceled: bar._endDrag()
        }
    }

    // Drops of macro view buttons.
    DropArea {
        objectName: "barDropArea"
        anchors.fill: parent
        keys: ["macroViewButton"]
        onDropped: {
            if (bar.placeFromView(drop.source.macroIndex))
                drop.accept(Qt.MoveAction);
        }
    }

    Row {
        objectName: "pageDots"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: metrics.marginExtraSmall
        spacing: metrics.marginSmall
        visible: bar.pageCount > 1 && !bar.macroViewOpen

        Repeater {
            model: bar.pageCount

            Rectangle {
                objectName: "pageDot"
                width: metrics.marginMedium
                height: width
                radius: width / 2
                color: index === bar.currentPage ? colors.lightText : colors.mediumGrey
            }
        }
    }

    // The button that follows the pointer while a bar button is dragged.
    property Item _proxy: null

    Component {
        id: dragProxy

        MacroDelegate {
            objectName: "macroDragProxy"
            property int macroIndex: -1

            enabled: false
            Drag.keys: ["macroBarButton"]
            Drag.source: this
            Drag.hotSpot.x: width / 2
            Drag.hotSpot.y: height / 2
        }
    }

    function _startDrag(button, row, mouse) {
        const layer = button.Window.contentItem;
        const at = button.mapToItem(layer, 0, 0);
        draggedIndex = row;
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
        const layer = _proxy.parent;
        const at = button.mapToItem(layer, mouse.x, mouse.y);
        _proxy.x = at.x - _proxy.width / 2;
        _proxy.y = at.y - _proxy.height / 2;

        const inBar = button.mapToItem(bar, mouse.x, mouse.y);
        if (inBar.y < 0 || inBar.y > height)
            return;
        // Near an edge the bar scrolls by one button, at most once per pause.
        if (!edgeScrollPause.running) {
            if (inBar.x < buttonWidth / 2 && list.contentX > 0) {
                list.contentX = Math.max(0, list.contentX - buttonWidth);
                edgeScrollPause.start();
            } else if (inBar.x > width - buttonWidth / 2 && list.contentX + width < count * buttonWidth) {
                list.contentX = list.contentX + buttonWidth;
                edgeScrollPause.start();
            }
        }
        const target = list.indexAt(list.contentX + inBar.x, inBar.y);
        if (target >= 0 && target !== draggedIndex && swapButtons(draggedIndex, target))
            draggedIndex = target;
    }

    function _endDrag() {
        if (_proxy) {
            _proxy.Drag.drop();
            _proxy.Drag.active = false;
            _proxy.destroy();
            _proxy = null;
        }
        draggedIndex = -1;
    }
}
