import QtQuick 2.15
import Quorvel.Components 2.0

// The pages and dialogs of the scene, stacked above the channel view. A view is opened by its
// file name (or a component) under a name; opening a name that is stacked brings that view to
// the top, opening a name that was cached shows the cached view again. The topmost view is
// active, the others are overlapped; a closed view is kept hidden when it was opened to be
// cached, and destroyed otherwise.
Item {
    id: stack

    // The stacked views, bottom first, each { name, view, cache }.
    property var entries: []
    // Closed views kept for their next opening, by name.
    property var cachedEntries: ({})
    readonly property int depth: entries.length
    readonly property QtObject currentView: depth > 0 ? entries[depth - 1].view : null
    readonly property string currentName: depth > 0 ? entries[depth - 1].name : ""

    // Every request to open a view, whether it could be opened or not.
    signal viewRequested(var item, string name, bool cache)
    signal viewOpened(var view, string name)
    signal viewClosed(var view, string name)

    function indexOfName(name) {
        for (var i = 0; i < entries.length; ++i) {
            if (entries[i].name === name)
                return i;
        }
        return -1;
    }

    function indexOfView(view) {
        for (var i = 0; i < entries.length; ++i) {
            if (entries[i].view === view)
                return i;
        }
        return -1;
    }

    // The stacked view of that name, or null.
    function find(name) {
        var index = indexOfName(name);
        return index < 0 ? null : entries[index].view;
    }

    // The names of the stacked views, bottom first.
    function names() {
        return entries.map(function (entry) { return entry.name; });
    }

    function applyProperties(view, properties) {
        if (!properties)
            return;
        for (var key in properties)
            view[key] = properties[key];
    }

    function create(item, properties) {
        var component = item && typeof item.createObject === "function" ? item : Qt.createComponent(String(item));
        if (!component || component.status === Component.Error) {
            console.warn("ViewStack: cannot open " + item + (component ? ": " + component.errorString() : ""));
            return null;
        }
        var view = component.createObject(viewArea, properties ? properties : {});
        if (!view) {
            console.warn("ViewStack: cannot create " + item + ": " + component.errorString());
            return null;
        }
        view.closeViewObject.connect(stack.closeView);
        return view;
    }

    // Places the view by its mode: a dialog over all screens from the top of the scene, any
    // other view over the area of the stack.
    function place(view) {
        if (view.viewMode === ViewMode.Dialog) {
            view.x = 0;
            view.y = -stack.y;
        } else {
            view.x = 0;
            view.y = 0;
            view.width = Qt.binding(function () { return stack.width; });
            view.height = Qt.binding(function () { return stack.height; });
        }
    }

    function restack() {
        // With no view left the keys go to the window again.
        if (entries.length === 0)
            stack.forceActiveFocus();
        for (var i = 0; i < entries.length; ++i) {
            var view = entries[i].view;
            view.z = i;
            view.visible = true;
            var top = i === entries.length - 1;
            view.viewStatus = top ? ViewStatus.Active : ViewStatus.Overlapped;
            if (top)
                view.forceActiveFocus();
        }
    }

    // Opens the view of a file name or component under the name, with the initial properties;
    // gives the view shown.
    function openView(item, name, properties, cache) {
        viewRequested(item, name, !!cache);
        var index = indexOfName(name);
        var entry = null;
        if (index >= 0) {
            entry = entries[index];
            var remaining = entries.slice();
            remaining.splice(index, 1);
            entries = remaining;
            applyProperties(entry.view, properties);
            entry.cache = !!cache;
        } else if (cachedEntries[name] !== undefined) {
            entry = cachedEntries[name];
            var cached = cachedEntries;
            delete cached[name];
            cachedEntries = cached;
            applyProperties(entry.view, properties);
            entry.cache = !!cache;
        } else {
            var view = create(item, properties);
            if (!view)
                return null;
            entry = { name: name, view: view, cache: !!cache };
        }
        if (depth > 0)
            currentView.viewStatus = ViewStatus.Overlapped;
        place(entry.view);
        entry.view.viewStatus = ViewStatus.Activating;
        entries = entries.concat([entry]);
        restack();
        viewOpened(entry.view, name);
        return entry.view;
    }

    // Takes the view off the stack: hidden and kept when it was opened to be cached, else
    // destroyed.
    function closeView(view) {
        var index = indexOfView(view);
        if (index < 0)
            return;
        var entry = entries[index];
        var remaining = entries.slice();
        remaining.splice(index, 1);
        entries = remaining;
        view.viewStatus = ViewStatus.Inactivating;
        view.visible = false;
        if (entry.cache) {
            view.viewStatus = ViewStatus.Cached;
            var cached = cachedEntries;
            cached[entry.name] = entry;
            cachedEntries = cached;
        } else {
            view.viewStatus = ViewStatus.Hidden;
            view.destroy();
        }
        restack();
        viewClosed(view, entry.name);
    }

    // Closes the topmost view or dialog.
    function pop() {
        if (depth > 0)
            closeView(currentView);
    }

    // Closes every stacked view, topmost first.
    function closeAll() {
        while (depth > 0)
            closeView(currentView);
    }

    Item {
        id: viewArea
        objectName: "viewArea"
        anchors.fill: parent
    }
}
