#pragma once

#include <QtGlobal>

namespace Kestrune::Core {

class ICopyableEqualiserBand;

// The values of an equaliser as a copy reads them.
class ICopyableEqualiser
{
public:
    virtual ~ICopyableEqualiser() = default;

    virtual bool enabled() const = 0;
    virtual quint16 bandCount() const = 0;
    // Null when the index is not below the band count.
    virtual const ICopyableEqualiserBand* copyableBand(quint16 index) const = 0;
};

} // namespace Kestrune::Core
