import QtQuick 2.15

// The system save dialog of the desktop setting for the files the program writes: it opens
// in the documents folder with the filter given and hands over the chosen file with the file
// type appended when the user left it out. The default name is offered by the console's own
// file browser.
DesktopFileDialog {
    id: dialog

    property string defaultFileName
    // The file type, with its dot (".preset").
    property string fileType
    property string filter

    signal saveAccepted(string fileName)

    function showSaveAsDialog() {
        open();
    }

    title: qsTr("Export") + phrase.isTranslatable
    selectExisting: false
    nameFilters: [filter]
    onAccepted: {
        let path = fileUrl.toString();
        if (fileType.length > 0 && !path.endsWith(fileType))
            path += fileType;
        saveAccepted(path);
    }
}
