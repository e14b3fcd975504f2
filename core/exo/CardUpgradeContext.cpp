/*
 * Ties a firmware override in the settings to the lifetime of an object: the constructor tries to
 * register the chosen file for a card type and target, and the destructor removes the entry if
 * that worked. Callers ask registered() after construction to learn the outcome.
 */
#include "core/exo/CardUpgradeContext.h"

#include "core/exo/IExoSettings.h"

#include <utility>

namespace Kestrune::Core {

CardUpgradeContext::CardUpgradeContext(std::shared_ptr<IExoSettings> settings,
                                       Quorvel::EXO::ExoCardType type,
                                       Quorvel::EXO::CardUpdateTarget target,
                                       QString file)
    : m_settings(std::move(settings))
    , m_type(type)
    , m_target(target)
    , m_file(std::move(file))
{
    // Without settings, m_registered stays false and refusal() stays empty; the destructor relies
    // on this when it uses m_settings unchecked.
    if (m_settings)
        m_registered = m_settings->setOverrideFirmwareFile(m_type, m_target, m_file, &m_refusal);
}

CardUpgradeContext::~CardUpgradeContext()
{
    // Only our own record: a refused registration means the record, if any, is another's.
    if (m_registered)
        m_settings->removeOverrideFirmwareFile(m_type, m_target);
}

bool CardUpgradeContext::registered() const
{
    return m_registered;
}

const QString& CardUpgradeContext::refusal() const
{
    return m_refusal;
}

Quorvel::EXO::CardUpdateTarget CardUpgradeContext::target() const
{
    return m_target;
}

const QString& CardUpgradeContext::file() const
{
    return m_file;
}

} // namespace Kestrune::Core
