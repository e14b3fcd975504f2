#pragma once

#include <QObject>

namespace KestruneCore {

// The signal side of the headphone controller, for listeners of the headphone level.
class HeadphoneControllerSignals : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // The trim a headphone output socket reports, as it reports it.
    void trimChanged(float newTrim);
};

} // namespace KestruneCore
