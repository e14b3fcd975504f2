#pragma once

#include <QObject>

namespace Quorvel {

// The look of a meter: the gradient of the console's own meters (Kestrune, Vantrel) or the
// plain colour of the share meters.
class MeterStyle : public QObject
{
    Q_OBJECT

public:
    enum Style
    {
        Kestrune = 0,
        Vantrel = 1,
        Share = 2
    };
    Q_ENUM(Style)
};

} // namespace Quorvel
