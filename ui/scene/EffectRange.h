#pragma once

#include <QObject>

// Reverb early-reflection levels in dB.
class EffectRange : public QObject
{
    Q_OBJECT

public:
    enum _EffectRanges
    {
        MinEarlyReflections = -150,
        MaxEarlyReflections = 0
    };
    Q_ENUM(_EffectRanges)
};
