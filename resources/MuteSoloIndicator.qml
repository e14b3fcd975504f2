import QtQuick 2.15

// The bar at the foot of a strip's output block: green while the channel is soloed, else
// red while it is muted; hidden when it is neither.
Rectangle {
    id: indicator

    property bool muteEnabled: false
    property bool soloEnabled: false

    implicitHeight: 4
    visible: soloEnabled || muteEnabled
    color: soloEnabled ? colors.green : colors.red
}
