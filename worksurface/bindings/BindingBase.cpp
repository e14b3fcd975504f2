/*
 * Turns property changes into calls of updateBinding, which a subclass implements to take or give
 * back its element handle. Until QML reports the component complete, the setters store their
 * values without resolving, so the first resolution sees the whole set. After that, a change of
 * identity, active state, connection or surface resolves again at once.
 */
#include "worksurface/bindings/BindingBase.h"

#include "worksurface/surface/ISurface.h"

namespace Kestrune::Worksurface {

namespace {
constexpr unsigned MaxIndex = 255;
} // namespace

BindingBase::BindingBase(QObject* parent)
    : QObject(parent)
{
}

void BindingBase::setConnection(SurfaceConnection* connection)
{
    // Without this, a replaced connection would keep triggering updates; on the first call there
    // is no subscription yet and nothing happens.
    QObject::disconnect(m_subscription);
    m_connection = connection;
    if (connection)
        m_subscription = connect(connection, &SurfaceConnection::surfaceChanged, this, &BindingBase::surfaceChanged);
    if (complete())
        updateBinding();
}

void BindingBase::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    if (complete())
        updateBinding();
}

void BindingBase::setSectionIndex(int sectionIndex)
{
    // The cast turns negatives into huge values, so one comparison rejects both ends: -1 becomes
    // 4294967295, above 255.
    if (static_cast<unsigned>(sectionIndex) > MaxIndex || sectionIndex == m_sectionIndex)
        return;
    m_sectionIndex = static_cast<quint8>(sectionIndex);
    emit sectionIndexChanged();
    if (complete())
        updateBinding();
}

void BindingBase::setIndex(int index)
{
    if (static_cast<unsigned>(index) > MaxIndex || index == m_index)
        return;
    m_index = static_cast<quint8>(index);
    emit indexChanged();
    if (complete())
        updateBinding();
}

void BindingBase::componentComplete()
{
    m_complete = 1;
    updateBinding();
}

ISurface* BindingBase::surface() const
{
    return m_connection ? m_connection->surface() : nullptr;
}

void BindingBase::deactivate()
{
    // Sets the flag without emitting activeChanged, as the object is being destroyed;
    // updateBinding then finds it inactive and releases the handle.
    m_active = false;
    updateBinding();
}

void BindingBase::surfaceChanged()
{
    if (complete())
        updateBinding();
}

} // namespace Kestrune::Worksurface
