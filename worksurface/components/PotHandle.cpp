/*
 * Gives a binding access to the pot's position and LED colour while the handle is lent. Position
 * changes arrive through potValueChanged, which the pot emits on this object.
 */
#include "worksurface/components/PotHandle.h"

#include "worksurface/components/DeviceIdMap.h"
#include "worksurface/components/IPot.h"

#include <utility>

namespace Kestrune::Worksurface {

PotHandle::PotHandle(IPot* pot)
    : m_pot(pot)
{
}

void PotHandle::release()
{
    if (IPot* pot = std::exchange(m_pot, nullptr))
        pot->releaseHandle(this);
}

bool PotHandle::isForPot(PotType type, quint8 sectionIndex, quint8 index) const
{
    return m_pot && m_pot->sectionIndex() == sectionIndex && m_pot->id() == DeviceIdMap::deviceId(type, index);
}

quint16 PotHandle::potPosition() const
{
    // A released handle answers 0, the same as a pot at its lowest position.
    return m_pot ? m_pot->potPosition() : 0;
}

void PotHandle::sendPotColor(const QColor& color)
{
    if (m_pot)
        m_pot->sendPotColor(color);
}

} // namespace Kestrune::Worksurface
