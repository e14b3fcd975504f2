import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// The bar along the top of every screen: the macro bar over all screens but the last; on the
// last screen the menu button, the rack-update warning, the clock or the open views' "Close
// All", the title of the top view (the session and snapshot while the channel view is on
// top), "Clear Solos", "Close %1 Spill", the top view's actions and the console's address. A
// stripe under the bar takes the title colour.
Item {
    id: topBar

    // The view on top of the view stack, or none while the channel view is on top.
    property QtObject currentView: null
    property MacroManager macroManager: MacroManager {}
    readonly property bool viewTitleShown: currentView !== null
    readonly property color titleColor: currentView ? currentView.titleColor : colors.sessionMenu
    readonly property int stripeHeight: 4
    // Holding the menu button this many slow times takes a screen shot instead.
    readonly property int screenShotHoldFactor: 5
    readonly property int screens: Math.max(1, settings.numberOfScreens)
    readonly property QtObject _channels: uiModel.session ? uiModel.session.channels : null
    readonly property var _soloChannels: _channels ? [_channels.soloChannel1(), _channels.soloChannel2()] : []
    readonly property bool anySoloOn: {
        for (let i = 0; i < _soloChannels.length; ++i) {
            if (_soloChannels[i] && _soloChannels[i].soloEnabledCount > 0)
                return true;
        }
        return false;
    }
    property alias macroBar: macroBar
    // The top view's actions, each expanded one followed by the actions it unfolds to.
    readonly property var _actionButtons: {
        const buttons = [];
        const actions = currentView && currentView.topBarActions ? currentView.topBarActions : [];
        for (let i = 0; i < actions.length; ++i) {
            const action = actions[i];
            buttons.push(action);
            if (action.expanded && action.subActions) {
                for (let j = 0; j < action.subActions.length; ++j)
                    buttons.push(action.subActions[j]);
            }
        }
        return buttons;
    }

    // The top view's actions share what the other entries and the least of the title leave of
    // the last screen, a strip each at most: however many a view has, they never cover the menu
    // button and "Close All", the way back to the channel view.
    readonly property real _actionWidth: {
        const count = _actionButtons.length;
        if (count === 0)
            return metrics.stripWidth;
        const others = leftItems.width + clearSolosButton.width + closeSpillButton.width + ipAddress.width
                       + titleArea.anchors.leftMargin + titleArea.anchors.rightMargin
                       + Math.min(viewTitle.implicitWidth, 2 * metrics.stripWidth);
        return Math.max(0, Math.min(metrics.stripWidth, Math.floor((lastScreen.width - others) / count)));
    }

    // The actions' texts share one size: the largest, from the medium text size down to the
    // extra-small one, at which each of them fits its entry on at most two lines, broken between
    // words or after a hyphen. Widths are measured at the medium size, where they scale with the
    // size.
    readonly property int _actionTextLines: 2
    readonly property real _actionTextRoom: Math.max(0, _actionWidth - 2 * metrics.marginMedium)
    readonly property int _actionPixelSize: {
        const largest = metrics.fontSizeMedium;
        for (let size = largest; size > metrics.fontSizeExtraSmall; --size) {
            if (_linesOfActionTexts(size) <= _actionTextLines)
                return size;
        }
        return metrics.fontSizeExtraSmall;
    }
    readonly property int _actionLines: Math.max(1, Math.min(_actionTextLines, _linesOfActionTexts(_actionPixelSize)))
    // A line of that size, with a little room for its rounding.
    readonly property real _actionTextHeight: _actionLines * Math.ceil(actionFont.height * _actionPixelSize
                                                                       / metrics.fontSizeMedium + 2)

    // The lines the longest of the actions' texts takes at that size, broken where the text
    // breaks them: between words and after a hyphen; a piece wider than an entry counts as too
    // many.
    function _linesOfActionTexts(size) {
        // A little room for the rounding of the smaller sizes.
        const scale = size / metrics.fontSizeMedium * 1.04;
        const room = _actionTextRoom;
        const width = function (text) { return actionFont.advanceWidth(text) * scale; };
        let most = 0;
        for (let i = 0; i < _actionButtons.length; ++i) {
            let lines = 0;
            const paragraphs = String(_actionButtons[i].text).split("\n");
            for (let p = 0; p < paragraphs.length; ++p) {
                const words = paragraphs[p].split(/\s+/).filter(function (word) { return word.length > 0; });
                let line = "";
                for (let w = 0; w < words.length; ++w) {
                    const pieces = words[w].replace(/-/g, "-\n").split("\n").filter(function (piece) {
                        return piece.length > 0;
                    });
                    for (let k = 0; k < pieces.length; ++k) {
                        if (width(pieces[k]) > room)
                            return 1000;
                        const glue = k === 0 ? " " : "";
                        const longer = line === "" ? pieces[k] : line + glue + pieces[k];
                        if (line !== "" && width(longer) > room) {
                            ++lines;
                            line = pieces[k];
                        } else {
                            line = longer;
                        }
                    }
                }
                ++lines;
            }
            most = Math.max(most, lines);
        }
        return most;
    }

    width: settings.screenWidth * screens
    height: metrics.macroBarHeight + stripeHeight

    function clearSolos() {
        for (let i = 0; i < _soloChannels.length; ++i) {
            if (_soloChannels[i])
                _soloChannels[i].clearSolos();
        }
    }

    Rectangle {
        anchors.fill: parent
        color: colors.background
    }

    FontMetrics {
        id: actionFont
        font.pixelSize: metrics.fontSizeMedium
    }

    MacroBar {
        id: macroBar
        objectName: "macroBar"
        manager: topBar.macroManager
        macroView: topBar.currentView && topBar.currentView.isMacroView ? topBar.currentView : null
        visible: settings.numberOfScreens > 1
    }

    Item {
        id: lastScreen
        objectName: "topBarLastScreen"
        x: settings.screenWidth * (topBar.screens - 1)
        width: settings.screenWidth
        height: metrics.macroBarHeight

        Row {
            id: leftItems
            height: parent.height

            TopBarMenuItem {
                objectName: "menuButton"
                width: metrics.stripWidth
                height: parent.height
                text: qsTr("Menu") + phrase.isTranslatable
                imageSource: "img/macros/menu"
                pressAndHoldInterval: metrics.slowTime * topBar.screenShotHoldFactor
                onClicked: openMainMenu()
                onPressAndHold: screenShotter.takeScreenShot()
            }

            Image {
                objectName: "rackUpdateWarning"
                anchors.verticalCenter: parent.verticalCenter
                width: visible ? metrics.stripWidth / 2 : 0
                height: width
                fillMode: Image.PreserveAspectFit
                source: "img/common/warning"
                visible: exoController.rackUpdating
            }

            Text {
                objectName: "clock"
                anchors.verticalCenter: parent.verticalCenter
                width: visible ? metrics.stripWidth : 0
                horizontalAlignment: Text.AlignHCenter
                color: colors.lightText
                font.pixelSize: metrics.fontSizeLarge
                text: Qt.formatTime(clock.dateTime, "hh:mm")
                visible: !topBar.viewTitleShown
            }

            TopBarMenuItem {
                objectName: "closeAllButton"
                width: visible ? metrics.stripWidth : 0
                height: parent.height
                text: qsTr("Close All") + phrase.isTranslatable
                imageSource: "img/common/close"
                visible: topBar.viewTitleShown
                onClicked: closeAllViews()
            }
        }

        Item {
            id: titleArea
            objectName: "titleArea"
            anchors.left: leftItems.right
            anchors.right: rightItems.left
            anchors.leftMargin: metrics.marginMedium
            anchors.rightMargin: metrics.marginMedium
            height: parent.height
            clip: true

            ChannelViewTitleItem {
                objectName: "channelViewTitle"
                anchors.fill: parent
                visible: !topBar.viewTitleShown
            }

            Loader {
                objectName: "viewTitleItem"
                anchors.fill: parent
                active: topBar.viewTitleShown && !!topBar.currentView.titleItem
                sourceComponent: active ? topBar.currentView.titleItem : null
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                visible: topBar.viewTitleShown && !topBar.currentView.titleItem

                FontMetrics {
                    id: titleFont
                    font.pixelSize: metrics.fontSizeLarge
                }

                // A long title, or one beside many actions, takes a second line and a smaller
                // font rather than being cut: it has room for two lines of the title size.
                Text {
                    id: viewTitle
                    objectName: "viewTitle"
                    width: parent.width
                    height: Math.ceil(titleFont.height) * 2
                    text: topBar.currentView ? topBar.currentView.title : ""
                    color: colors.lightText
                    font.pixelSize: metrics.fontSizeLarge
                    wrapMode: Text.WordWrap
                    fontSizeMode: Text.Fit
                    minimumPixelSize: metrics.fontSizeExtraSmall
                    verticalAlignment: viewSubtitle.visible ? Text.AlignBottom : Text.AlignVCenter
                }

                Text {
                    id: viewSubtitle
                    objectName: "viewSubtitle"
                    width: parent.width
                    text: topBar.currentView ? topBar.currentView.subtitle : ""
                    color: colors.lightText
                    font.pixelSize: metrics.fontSizeMedium
                    elide: Text.ElideRight
                    visible: text !== ""
                }
            }
        }

        Row {
            id: rightItems
            anchors.right: parent.right
            height: parent.height

            TopBarMenuItem {
                id: clearSolosButton
                objectName: "clearSolosButton"
                width: visible ? metrics.stripWidth : 0
                height: parent.height
                text: qsTr("Clear Solos") + phrase.isTranslatable
                imageSource: "img/common/headphones"
                highlightEnabled: true
                highlightColor: colors.soloChannel
                visible: topBar.anySoloOn
                onClicked: topBar.clearSolos()
            }

            TopBarMenuItem {
                id: closeSpillButton
                objectName: "closeSpillButton"
                width: visible ? metrics.stripWidth * 1.5 : 0
                height: parent.height
                text: qsTr("Close %1 Spill").arg(cgSpillName) + phrase.isTranslatable
                imageSource: "img/common/spill"
                highlightEnabled: true
                highlightColor: colors.cgChannel
                visible: showCGSpill
                onClicked: enableCgSpill(null, false)
            }

            Repeater {
                objectName: "viewActions"
                model: topBar._actionButtons

                TopBarMenuItem {
                    objectName: "viewActionButton"
                    readonly property QtObject action: modelData

                    width: topBar._actionWidth
                    height: rightItems.height
                    text: action.text
                    imageSource: action.iconSource
                    textPixelSize: topBar._actionPixelSize
                    textLines: topBar._actionLines
                    textHeight: topBar._actionTextHeight
                    active: action.enabled
                    // Plain actions have no highlight of their own: checked ones are lit.
                    highlightEnabled: !!action.highlightEnabled || (action.checkable && action.checked)
                    highlightColor: action.highlightColor && action.highlightColor.a > 0 ? action.highlightColor
                                                                                        : colors.menuButtonOn
                    onClicked: {
                        if (action.enabled)
                            action.trigger();
                    }
                }
            }

            Text {
                id: ipAddress
                objectName: "ipAddress"
                anchors.verticalCenter: parent.verticalCenter
                width: metrics.stripWidth * 1.2
                horizontalAlignment: Text.AlignHCenter
                color: colors.lightText
                font.pixelSize: metrics.fontSizeSmall
                text: consoleStatus.ipAddress
                elide: Text.ElideLeft
            }
        }
    }

    Rectangle {
        objectName: "titleStripe"
        y: metrics.macroBarHeight
        width: parent.width
        height: topBar.stripeHeight
        color: topBar.titleColor
    }
}
