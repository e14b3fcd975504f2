#pragma once

#include "worksurface/surface/SurfaceMode.h"
#include "worksurface/surface/SurfaceType.h"

#include <QString>
#include <QtGlobal>

namespace Kestrune::Worksurface {

// What the surface model is built from: the kind of surface, the console model and the
// layout that follows from it.
class ISettings
{
public:
    virtual ~ISettings() = default;

    virtual SurfaceType type() const = 0;
    virtual void setType(SurfaceType type) = 0;
    virtual SurfaceMode mode() const = 0;
    virtual void setMode(SurfaceMode mode) = 0;
    virtual bool debugEnabled() const = 0;
    virtual void setDebugEnabled(bool enabled) = 0;
    virtual quint8 sectionUpdateRetryCount() const = 0;
    virtual quint8 sectionCount() const = 0;
    virtual quint8 stripCount() const = 0;
    virtual quint8 masterSideRotaries() const = 0;
    virtual quint8 masterStripCount() const = 0;
    virtual quint8 masterSectionIndex() const = 0;
    virtual QString serialPortName(quint8 sectionIndex) const = 0;
    // The firmware image for the sections; empty when there is none.
    virtual QString updateBinaryFileName() const = 0;
};

} // namespace Kestrune::Worksurface
