#pragma once

#include <QObject>

// Bias and drive of the tube block.
class TubeRange : public QObject
{
    Q_OBJECT

public:
    enum TubeRanges
    {
        MinBiasValue = 0,
        MaxBiasValue = 6,
        MinDriveValue = 0,
        MaxDriveValue = 50
    };
    Q_ENUM(TubeRanges)
};
