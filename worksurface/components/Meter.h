#pragma once

#include "worksurface/components/IMeter.h"

namespace Kestrune::Worksurface {

class ISerialMessageSender;

// A master meter: turns a level of the scene's scale into lit segments and sends only
// changes.
class Meter : public IMeter
{
public:
    // Levels from this value upwards light segments, one per five steps.
    static constexpr int FirstLitLevel = 135;

    Meter(quint8 id, quint8 sectionIndex, MeterType type, std::shared_ptr<ISerialMessageSender> sender);
    ~Meter() override;

    quint8 id() const override { return m_id; }
    quint8 sectionIndex() const override { return m_sectionIndex; }
    MeterType type() const override { return m_type; }
    void setLevel(quint8 level) override;
    void setPeak(quint8 peak) override;
    std::weak_ptr<MeterHandle> takeHandle() override;
    void releaseHandle(MeterHandle* handle) override;

    static quint8 segments(quint8 level);

private:
    const quint8 m_id;
    const quint8 m_sectionIndex;
    const MeterType m_type;
    std::shared_ptr<MeterHandle> m_handle;
    const std::shared_ptr<ISerialMessageSender> m_sender;
    quint8 m_lastLevel = 0;
    quint8 m_lastPeak = 0;
};

} // namespace Kestrune::Worksurface
