/*
 * Ties the sections, which hold the components, to the connections, which reach the hardware.
 * Commands for the hardware go out over all connections, while bind finds a section by index,
 * turns type and index into a device id, and lends a handle of the component with that id. In the
 * other direction the surface listens to its connections and passes update state and progress on
 * to the section concerned. The lists of sections and connections are handed over at construction.
 */
#include "worksurface/surface/Surface.h"

#include "worksurface/components/DeviceIdMap.h"
#include "worksurface/components/IButton.h"
#include "worksurface/components/ILed.h"
#include "worksurface/components/IMeter.h"
#include "worksurface/components/IPot.h"
#include "worksurface/components/IRgbLed.h"
#include "worksurface/components/IRotary.h"
#include "worksurface/connection/ISectionConnection.h"
#include "worksurface/serial/SerialMessage.h"
#include "worksurface/surface/ISection.h"

#include <algorithm>
#include <utility>

namespace Kestrune::Worksurface {

namespace {

// The first component of the list with that id.
template <typename Component>
std::shared_ptr<Component> withId(const std::vector<std::shared_ptr<Component>>& components, quint8 id)
{
    // Tested first, so that an id meaning no component cannot match an entry in the list.
    if (id == DeviceIdMap::NoComponent)
        return {};
    const auto found = std::find_if(components.begin(), components.end(),
                                    [id](const auto& component) { return component->id() == id; });
    return found == components.end() ? nullptr : *found;
}

// A new handle of the component with that id in the section's list; empty without one.
template <typename Component>
auto lendFrom(const std::shared_ptr<ISection>& owner,
              const std::vector<std::shared_ptr<Component>>& (ISection::*list)() const, quint8 id)
    -> decltype(std::declval<Component&>().takeHandle())
{
    // The caller names the accessor to read through a member pointer, which lets one search serve
    // six kinds of component. A missing section and a missing component both end as null here.
    const auto component = owner ? withId(((*owner).*list)(), id) : nullptr;
    if (!component)
        return {};
    return component->takeHandle();
}

} // namespace

// The pointers in both lists must not be null, as they are used without a test.
Surface::Surface(std::vector<std::shared_ptr<ISection>> sections,
                 std::vector<std::shared_ptr<ISectionConnection>> connections, QObject* parent)
    : ISurface(parent)
    , m_sections(std::move(sections))
    , m_connections(std::move(connections))
{
    for (const auto& connection : m_connections)
        connection->setConnectionStateListener(this);
}

Surface::~Surface()
{
    // Connections are shared and may outlive the surface, so they must drop their pointer to it
    // before it is gone.
    for (const auto& connection : m_connections)
        connection->setConnectionStateListener(nullptr);
}

// Worked out afresh from the connections on each call, so no flag can go stale. One calibrating
// section is enough for true, and without connections the answer is false.
bool Surface::calibrating() const
{
    return std::any_of(m_connections.begin(), m_connections.end(), [](const auto& connection) {
        return connection->state() == ConnectionState::Calibrating;
    });
}

void Surface::setSurfaceBrightness(quint8 brightness)
{
    // The brightness travels as the single data byte of one message per connection.
    for (const auto& connection : m_connections)
        connection->send(SerialMessage(SerialMessageType::LedBrightness, 0, {brightness}));
}

void Surface::setOverBridgeBrightness(quint8 brightness)
{
    for (const auto& connection : m_connections)
        connection->send(SerialMessage(SerialMessageType::OverBridgeBrightness, 0, {brightness}));
}

void Surface::connectToHardware()
{
    for (const auto& connection : m_connections)
        connection->connect();
}

void Surface::disconnectFromHardware()
{
    for (const auto& connection : m_connections)
        connection->disconnect();
}

void Surface::calibrate()
{
    for (const auto& connection : m_connections)
        connection->calibrate();
}

void Surface::setFaderRestMode(IFader::RestMode mode)
{
    for (const auto& section : m_sections)
        section->setFaderRestMode(mode);
}

std::shared_ptr<ISection> Surface::section(quint8 sectionIndex) const
{
    // Compares the index a section reports, not its place in the list, so the order of the list
    // does not matter.
    const auto found = std::find_if(m_sections.begin(), m_sections.end(),
                                    [sectionIndex](const auto& section) { return section->index() == sectionIndex; });
    return found == m_sections.end() ? nullptr : *found;
}

std::weak_ptr<LedHandle> Surface::bind(LedType type, quint8 sectionIndex, quint8 index)
{
    return lendFrom(section(sectionIndex), &ISection::leds, DeviceIdMap::deviceId(type, index));
}

std::weak_ptr<RgbLedHandle> Surface::bind(RgbLedType type, quint8 sectionIndex, quint8 index)
{
    return lendFrom(section(sectionIndex), &ISection::rgbLeds, DeviceIdMap::deviceId(type, index));
}

std::weak_ptr<FaderHandle> Surface::bind(FaderType type, quint8 sectionIndex, quint8 index)
{
    return lendFrom(section(sectionIndex), &ISection::faders, DeviceIdMap::deviceId(type, index));
}

std::weak_ptr<ButtonHandle> Surface::bind(ButtonType type, quint8 sectionIndex, quint8 index)
{
    return lendFrom(section(sectionIndex), &ISection::buttons, DeviceIdMap::deviceId(type, index));
}

std::weak_ptr<RotaryHandle> Surface::bind(RotaryType type, quint8 sectionIndex, quint8 index)
{
    return lendFrom(section(sectionIndex), &ISection::rotaries, DeviceIdMap::deviceId(type, index));
}

// The pot is a single pointer, not a list, so lendFrom does not fit. The type and id are compared
// here instead, and a wrong type or index gives an empty handle just like a section without a pot.
std::weak_ptr<PotHandle> Surface::bind(PotType type, quint8 sectionIndex, quint8 index)
{
    const auto owner = section(sectionIndex);
    if (!owner)
        return {};
    const auto pot = owner->headphonePot();
    if (!pot || pot->type() != type || pot->id() != DeviceIdMap::deviceId(type, index))
        return {};
    return pot->takeHandle();
}

std::weak_ptr<MeterHandle> Surface::bind(MeterType type, quint8 sectionIndex, quint8 index)
{
    return lendFrom(section(sectionIndex), &ISection::meters, DeviceIdMap::deviceId(type, index));
}

int Surface::bindRotaryGlobalTarget(RotaryType type, quint8 sectionIndex, quint8 index,
                                    IGlobalRotaryBindingTarget* target)
{
    const auto owner = section(sectionIndex);
    const auto rotary = owner ? withId(owner->rotaries(), DeviceIdMap::deviceId(type, index)) : nullptr;
    // A missing section or rotary is answered like a refusal, so the caller cannot tell the two
    // apart.
    return rotary ? rotary->setGlobalBindingTarget(target) : IRotary::Refused;
}

void Surface::clearRotaryGlobalTarget(IGlobalRotaryBindingTarget* target)
{
    // The surface does not record which rotary was given which target, so it has to ask all of
    // them.
    for (const auto& owner : m_sections)
        for (const auto& rotary : owner->rotaries())
            rotary->clearGlobalBindingTarget(target);
}

void Surface::connectionStateChanged(quint8 sectionIndex, ConnectionState state)
{
    // Sent on every state change, even one that has nothing to do with calibration, because no
    // earlier value is kept to compare with. Receivers should read calibrating() for the current
    // answer.
    emit isCalibratingChanged();
    // Any state but Updating passes false. When an update ends, this call travels through the
    // section to its information object, where SectionInfoModel then shows 100 percent; repeated
    // false values are ignored there.
    if (const auto owner = section(sectionIndex))
        owner->setUpdating(state == ConnectionState::Updating);
}

void Surface::updateStateChanged(quint8 sectionIndex, quint8 percent)
{
    // A report for an index without a section is dropped.
    if (const auto owner = section(sectionIndex))
        owner->setUpdateProgress(percent);
}

// The count of sent messages has no effect on the surface.
void Surface::numberOfMessagesSent(quint64)
{
}

} // namespace Kestrune::Worksurface
