#pragma once

#include "worksurface/components/ButtonType.h"
#include "worksurface/components/FaderType.h"
#include "worksurface/components/LedType.h"
#include "worksurface/components/MeterType.h"
#include "worksurface/components/PotType.h"
#include "worksurface/components/RgbLedType.h"
#include "worksurface/components/RotaryType.h"

#include <memory>

namespace Kestrune::Worksurface {

class IButton;
class IFader;
class ILed;
class IMeter;
class IPot;
class IRgbLed;
class IRotary;
class ISerialMessageSender;
class ITaskPool;

// Makes the components of a section, each under the device id its kind, type and index
// map to; nothing for a combination without element. Faders are registered as 50 ms
// tasks, pots start asking for their position at once.
class ComponentFactory
{
public:
    explicit ComponentFactory(std::shared_ptr<ITaskPool> taskPool);

    using Sender = std::shared_ptr<ISerialMessageSender>;

    std::shared_ptr<IFader> create(const Sender& sender, quint8 sectionIndex, FaderType type, quint8 index) const;
    std::shared_ptr<IButton> create(const Sender& sender, quint8 sectionIndex, ButtonType type, quint8 index) const;
    std::shared_ptr<IRotary> create(const Sender& sender, quint8 sectionIndex, RotaryType type, quint8 index) const;
    std::shared_ptr<ILed> create(const Sender& sender, quint8 sectionIndex, LedType type, quint8 index) const;
    std::shared_ptr<IRgbLed> create(const Sender& sender, quint8 sectionIndex, RgbLedType type, quint8 index) const;
    std::shared_ptr<IPot> create(const Sender& sender, quint8 sectionIndex, PotType type) const;
    std::shared_ptr<IMeter> create(const Sender& sender, quint8 sectionIndex, MeterType type) const;

private:
    std::shared_ptr<ITaskPool> m_taskPool;
};

} // namespace Kestrune::Worksurface
