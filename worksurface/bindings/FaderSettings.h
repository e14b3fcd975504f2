/*
 * Holds a single scene property, the rest mode, which starts as ForceMinimum. Its change signal
 * fires only when a different mode is written, so repeated writes cause no work.
 */
#pragma once

#include "worksurface/bindings/RestMode.h"

#include <QObject>

namespace Kestrune::Worksurface {

// The surface-wide fader settings of the scene.
class FaderSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Kestrune::Worksurface::RestMode::Type restMode READ restMode WRITE setRestMode NOTIFY restModeChanged)

public:
    using QObject::QObject;

    RestMode::Type restMode() const { return m_restMode; }
    void setRestMode(RestMode::Type mode);

signals:
    void restModeChanged();

private:
    RestMode::Type m_restMode = RestMode::Type::ForceMinimum;
};

} // namespace Kestrune::Worksurface
