#pragma once

#include "worksurface/components/MeterType.h"

#include <QtGlobal>

#include <memory>

namespace Kestrune::Worksurface {

class MeterHandle;

// A level meter of the master section. The section sends it nothing.
class IMeter
{
public:
    virtual ~IMeter() = default;

    virtual quint8 id() const = 0;
    virtual quint8 sectionIndex() const = 0;
    virtual MeterType type() const = 0;
    virtual void setLevel(quint8 level) = 0;
    virtual void setPeak(quint8 peak) = 0;
    // Releases the handle lent before, if any, and lends a new one.
    virtual std::weak_ptr<MeterHandle> takeHandle() = 0;
    virtual void releaseHandle(MeterHandle* handle) = 0;
};

} // namespace Kestrune::Worksurface
