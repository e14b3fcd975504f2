import QtQuick.Controls 1.4 as Controls

// The exclusive group of QtQuick.Controls 1 under the name the screens use.
Controls.ExclusiveGroup {
}
