import QtQuick 2.15
import Quorvel.Components 2.0

// A menu entry that shows an on/off preference: a check mark in the preferences colour while
// on, a cross in light grey while off.
MenuItem {
    property bool on: false

    icon: on ? "img/common/checkmark" : "img/common/cross"
    iconColor: on ? colors.prefsMenu : colors.lightGrey
}
