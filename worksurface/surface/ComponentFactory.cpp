/*
 * Translates a component type and index into a device id and builds the matching component around
 * it. The overloads are told apart by their type argument, and each gives up with a null pointer
 * before anything is built when the map has no id. The sender is shared with the components that
 * transmit, and the task pool with those that need timed work. Callers own the result, and must
 * check it for null.
 */
#include "worksurface/surface/ComponentFactory.h"

#include "worksurface/components/Button.h"
#include "worksurface/components/DeviceIdMap.h"
#include "worksurface/components/Fader.h"
#include "worksurface/components/Led.h"
#include "worksurface/components/Meter.h"
#include "worksurface/components/Pot.h"
#include "worksurface/components/RgbLed.h"
#include "worksurface/components/Rotary.h"
#include "worksurface/tasks/ITaskPool.h"

namespace Kestrune::Worksurface {

ComponentFactory::ComponentFactory(std::shared_ptr<ITaskPool> taskPool)
    : m_taskPool(std::move(taskPool))
{
}

std::shared_ptr<IFader> ComponentFactory::create(const Sender& sender, quint8 sectionIndex, FaderType type,
                                                 quint8 index) const
{
    const quint8 id = DeviceIdMap::deviceId(type, index);
    if (id == DeviceIdMap::NoComponent)
        return {};
    auto fader = std::make_shared<Fader>(id, sectionIndex, type, sender);
    // The pool is handed a weak pointer, so this argument does not keep the fader alive once its
    // owners let go. Registration needs a fader already held by a shared pointer and is therefore
    // done here, after make_shared. The task pool must not be null.
    m_taskPool->addRepeatingTask(Fader::TaskIntervalMs, std::weak_ptr<Fader>(fader));
    return fader;
}

// The sender is unnamed because Button takes none; the parameter keeps the call the same as for
// the other indexed components.
std::shared_ptr<IButton> ComponentFactory::create(const Sender&, quint8 sectionIndex, ButtonType type,
                                                  quint8 index) const
{
    const quint8 id = DeviceIdMap::deviceId(type, index);
    if (id == DeviceIdMap::NoComponent)
        return {};
    return std::make_shared<Button>(id, sectionIndex, type);
}

std::shared_ptr<IRotary> ComponentFactory::create(const Sender& sender, quint8 sectionIndex, RotaryType type,
                                                  quint8 index) const
{
    const quint8 id = DeviceIdMap::deviceId(type, index);
    if (id == DeviceIdMap::NoComponent)
        return {};
    // A rotary covers three device ids, its own, that of its LED and that of its switch, all
    // looked up with the same type and index.
    return std::make_shared<Rotary>(id, DeviceIdMap::rotaryLedId(type, index), DeviceIdMap::rotarySwitchId(type, index),
                                    sectionIndex, type, sender, m_taskPool);
}

std::shared_ptr<ILed> ComponentFactory::create(const Sender& sender, quint8 sectionIndex, LedType type,
                                               quint8 index) const
{
    const quint8 id = DeviceIdMap::deviceId(type, index);
    if (id == DeviceIdMap::NoComponent)
        return {};
    return std::make_shared<Led>(id, sectionIndex, type, sender, m_taskPool);
}

std::shared_ptr<IRgbLed> ComponentFactory::create(const Sender& sender, quint8 sectionIndex, RgbLedType type,
                                                  quint8 index) const
{
    const quint8 id = DeviceIdMap::deviceId(type, index);
    if (id == DeviceIdMap::NoComponent)
        return {};
    // RgbLed takes the type before the section index, the reverse of the other constructors used
    // here.
    return std::make_shared<RgbLed>(id, type, sectionIndex, sender);
}

std::shared_ptr<IPot> ComponentFactory::create(const Sender& sender, quint8 sectionIndex, PotType type) const
{
    // A pot type has no index of its own, so the lookup uses 0; the meter does the same.
    const quint8 id = DeviceIdMap::deviceId(type, 0);
    if (id == DeviceIdMap::NoComponent)
        return {};
    auto pot = std::make_shared<Pot>(id, DeviceIdMap::PotLedId, sectionIndex, type, sender, m_taskPool);
    // Requests start only after the id check and with sender and task pool already in place, so a
    // missing pot asks for nothing.
    pot->startPotPositionRequest();
    return pot;
}

std::shared_ptr<IMeter> ComponentFactory::create(const Sender& sender, quint8 sectionIndex, MeterType type) const
{
    const quint8 id = DeviceIdMap::deviceId(type, 0);
    if (id == DeviceIdMap::NoComponent)
        return {};
    return std::make_shared<Meter>(id, sectionIndex, type, sender);
}

} // namespace Kestrune::Worksurface
