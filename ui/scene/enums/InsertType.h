#pragma once

#include <QObject>

// The insert points of a channel.
class InsertType : public QObject
{
    Q_OBJECT

public:
    enum _InsertType
    {
        PreInsert = 0,
        PostInsert = 1,
        RecordingInsert = 2
    };
    Q_ENUM(_InsertType)
};
