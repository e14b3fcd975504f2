import QtQuick 2.5
import QtQuick.Controls 1.4

// An action of a view's top bar, with its highlight and the actions it expands to.
Action {
    property color highlightColor: "transparent"
    property bool highlightEnabled: false
    property bool expanded: false
    property list<Action> subActions
}
