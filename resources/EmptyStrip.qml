import QtQuick 2.15

// The place of a strip without a channel.
Rectangle {
    color: "#181818"
}
