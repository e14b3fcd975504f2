/*
 * Creates gangs in the core and wraps them in handles for the scene. For a new gang it gathers the
 * colours of the live gangs of that kind, asks the shared provider for the next one, and passes it
 * to the core. Without a core manager the handles are empty and the colour lists too.
 */
#include "ui/strip/GangManager.h"

#include "core/gangs/IGangManager.h"
#include "ui/strip/Gang.h"
#include "ui/strip/GangColorProvider.h"

namespace UserInterface {

namespace {

template <typename T>
QStringList liveColors(const QList<std::weak_ptr<KestruneCore::Gang<T>>>& gangs)
{
    QStringList colors;
    for (const auto& weak : gangs) {
        const auto gang = weak.lock();
        // Repeats must be left out because the provider compares the list's size with its table
        // size to tell whether every colour is taken.
        if (gang && !colors.contains(gang->color, Qt::CaseSensitive))
            colors.append(gang->color);
    }
    return colors;
}

} // namespace

GangManager::GangManager(std::shared_ptr<KestruneCore::IGangManager> manager, QObject* parent)
    : QObject(parent)
    , m_manager(std::move(manager))
    , m_colorProvider(new GangColorProvider(parent ? parent : this))
{
}

IGang* GangManager::createGEQGang()
{
    // Only this kind's colours are excluded, but the position is shared: a channel gang's pick
    // also moves the starting point here.
    const QString color = m_colorProvider->getColorForNewGang(existingGEQGangColors());
    return new GraphicEqGang(m_manager ? m_manager->createGangForGraphicEqualiser(color)
                                       : std::weak_ptr<GraphicEqGang::CoreGang>());
}

IGang* GangManager::createChannelGang()
{
    const QString color = m_colorProvider->getColorForNewGang(existingChannelGangColors());
    return new ChannelGang(m_manager ? m_manager->createGangForChannel(color) : std::weak_ptr<ChannelGang::CoreGang>());
}

void GangManager::validateGangs()
{
    // Without a manager there are no gangs to check.
    if (m_manager)
        m_manager->validateGangs();
}

QStringList GangManager::existingGEQGangColors() const
{
    return m_manager ? liveColors(m_manager->graphicEqualiserGangs()) : QStringList();
}

QStringList GangManager::existingChannelGangColors() const
{
    return m_manager ? liveColors(m_manager->channelGangs()) : QStringList();
}

GangColorProvider* GangManager::colorProvider() const
{
    return m_colorProvider;
}

} // namespace UserInterface
