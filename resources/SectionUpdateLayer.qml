import QtQuick 2.15
import Quorvel.Worksurface 1.0

// One section update overlay per screen, side by side, for the root window to place above
// everything else. A screen's overlay comes up when its section starts an update and stays,
// after the update has ended, until the overlay hides itself, so that the completion and the
// new code version can be read.
Item {
    id: layer

    width: settings.screenWidth * settings.numberOfScreens
    height: settings.screenHeight

    Repeater {
        model: settings.numberOfScreens

        Loader {
            id: loader

            readonly property QtObject section: Surface.section(index)

            objectName: "sectionUpdateLoader" + index
            x: index * settings.screenWidth
            width: settings.screenWidth
            height: settings.screenHeight
            active: false

            Component.onCompleted: {
                if (section && section.updating)
                    active = true;
            }

            Connections {
                target: loader.section
                function onUpdatingChanged() {
                    if (loader.section.updating)
                        loader.active = true;
                }
            }

            sourceComponent: SectionUpdateIndicator {
                progress: loader.section ? loader.section.updateProgress : 0
                version: loader.section ? loader.section.version : 0
                onHide: loader.active = false
            }
        }
    }
}
