/*
 * Holds the brightness limits and their difference, 255 - 0, as enumerators.
 */
#pragma once

#include <QObject>

// LED and display brightness.
class LedRange : public QObject
{
    Q_OBJECT

public:
    enum LedValues
    {
        MinValue = 0,
        MaxValue = 255,
        Range = 255
    };
    Q_ENUM(LedValues)
};
