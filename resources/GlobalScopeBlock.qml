import QtQuick 2.15

// A console-wide part in the global scope view: grey while a recall leaves it alone.
SafeBlock {
    showPadlock: false
    safeEnabledBlockColor: colors.mediumGrey
    safeDisabledBlockColor: colors.darkGreen
}
