#pragma once

namespace Kestrune::Worksurface {

// What the scene shows of one section: firmware version, temperature and update progress.
class ISectionInfo
{
public:
    virtual ~ISectionInfo() = default;

    virtual void updateInfo(unsigned char version, unsigned char temperature) = 0;
    virtual void setUpdating(bool updating) = 0;
    virtual void setUpdateProgress(unsigned char percent) = 0;
};

} // namespace Kestrune::Worksurface
