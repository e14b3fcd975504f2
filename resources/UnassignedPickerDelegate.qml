import QtQuick 2.15

// An unassigned channel in the channel picker: its small output block.
PickerDelegateBase {
    id: delegate

    property QtObject channel: null

    gangColor: channel && channel.belongsToGang ? channel.gangColor : "transparent"
    delegateComponent: OverviewStripTile {
        channel: delegate.channel
        active: delegate.selected
        small: true
    }
}
