import QtQuick 2.15

// The mark of a recall-safe item.
Rectangle {
    width: metrics.marginMedium
    height: width
    radius: width / 2
    color: colors.darkRed
}
