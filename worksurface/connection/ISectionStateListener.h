#pragma once

#include "worksurface/connection/ConnectionState.h"

#include <QtGlobal>

namespace Kestrune::Worksurface {

// Told of every section connection's state and update progress.
class ISectionStateListener
{
public:
    virtual ~ISectionStateListener() = default;

    virtual void connectionStateChanged(quint8 sectionIndex, ConnectionState state) = 0;
    virtual void updateStateChanged(quint8 sectionIndex, quint8 percent) = 0;
    virtual void numberOfMessagesSent(quint64 count) = 0;
};

} // namespace Kestrune::Worksurface
