#pragma once

#include <QtGlobal>

namespace Kestrune::Worksurface {

class ISectionInfo;

// Hands each section of a new surface model the scene's information object of its index.
class ISectionInfoProvider
{
public:
    virtual ~ISectionInfoProvider() = default;

    // Null when the scene keeps none for that index.
    virtual ISectionInfo* getForSection(quint8 sectionIndex) = 0;
};

} // namespace Kestrune::Worksurface
