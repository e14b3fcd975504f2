#pragma once

#include <QObject>

// Enumerations of the scene's strips, named "Kestrune" in QML. The strip type is also
// the channel type of the palette.
class KestruneTypes : public QObject
{
    Q_OBJECT

public:
    enum StripType
    {
        StripTypeEmpty = 1,
        StripTypeSoft = 2,
        StripTypeInput = 3,
        StripTypeControlGroup = 4,
        StripTypeGroup = 5,
        StripTypeAux = 6,
        StripTypeMaster = 7,
        StripTypeMatrix = 8,
        StripTypeSolo = 9,
        StripTypeAll = 10
    };
    Q_ENUM(StripType)

    // Tap point of a bus send.
    enum SendPosition
    {
        Bus_PostFade = 0,
        Bus_PreFade = 1,
        Bus_PreMute = 2
    };
    Q_ENUM(SendPosition)

    // Side of a control's label.
    enum LabelPosition
    {
        Up = 0,
        Down = 1,
        Left = 2,
        Right = 3
    };
    Q_ENUM(LabelPosition)

    enum SoloBusNumber
    {
        Solo1 = 0,
        Solo2 = 1,
        Solo1AndSolo2 = 2
    };
    Q_ENUM(SoloBusNumber)
};
