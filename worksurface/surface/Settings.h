#pragma once

#include "worksurface/surface/ISettings.h"

namespace Kestrune::Worksurface {

// The surface the scene asks for and the layout of each console model: an M40 has two
// sections, an M60 three; the last one is the master section.
class Settings : public ISettings
{
public:
    static constexpr quint8 UpdateRetryCount = 5;
    static constexpr quint8 StripCount = 10;
    static constexpr quint8 MasterSideRotaries = 6;
    static constexpr quint8 MasterStripCount = 1;
    static constexpr quint8 NoSection = 255;

    SurfaceType type() const override { return m_type; }
    void setType(SurfaceType type) override { m_type = type; }
    SurfaceMode mode() const override { return m_mode; }
    void setMode(SurfaceMode mode) override { m_mode = mode; }
    bool debugEnabled() const override { return m_debugEnabled; }
    void setDebugEnabled(bool enabled) override { m_debugEnabled = enabled; }
    quint8 sectionUpdateRetryCount() const override { return UpdateRetryCount; }
    quint8 sectionCount() const override;
    quint8 stripCount() const override { return StripCount; }
    quint8 masterSideRotaries() const override { return MasterSideRotaries; }
    quint8 masterStripCount() const override { return MasterStripCount; }
    quint8 masterSectionIndex() const override;
    QString serialPortName(quint8 sectionIndex) const override;
    // The image in the home folder wins over one built into the program; one that is no
    // regular file of at most MaxUpdateImageBytes is not used.
    QString updateBinaryFileName() const override;

    // Far more than a section's program memory holds.
    static constexpr qint64 MaxUpdateImageBytes = 64 * 1024 * 1024;

private:
    SurfaceType m_type = SurfaceType::Hardware;
    SurfaceMode m_mode = SurfaceMode::Unknown;
    bool m_debugEnabled = true;
};

} // namespace Kestrune::Worksurface
