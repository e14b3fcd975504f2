/*
 * Keeps a stored selection apart from the one it reports, which is masked while the item is
 * excluded, and announces changes to the scope model.
 */
#include "ui/copy/ChannelCopyScope.h"

namespace Kestrune::UI {

ChannelCopyScope::ChannelCopyScope(const QString& name, QObject* parent)
    : QObject(parent)
    , m_name(name)
{
}

QString ChannelCopyScope::name() const
{
    return m_name;
}

bool ChannelCopyScope::selected() const
{
    return m_selected && !m_excluded;
}

void ChannelCopyScope::setSelected(bool selected)
{
    // Compares with the stored flag, so a choice made while excluded is kept and shows up later.
    if (!m_enabled || m_selected == selected)
        return;
    m_selected = selected;
    emit selectedChanged();
}

bool ChannelCopyScope::enabled() const
{
    return m_enabled;
}

void ChannelCopyScope::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
    // A disabled item cannot stay selected.
    if (!m_enabled && m_selected) {
        // Written directly, because setSelected ignores an item that is already disabled.
        m_selected = false;
        emit selectedChanged();
    }
}

bool ChannelCopyScope::exluded() const
{
    return m_excluded;
}

void ChannelCopyScope::setExluded(bool excluded)
{
    if (m_excluded == excluded)
        return;
    m_excluded = excluded;
    // The read selection follows exclusion; the stored one is kept.
    emit selectedChanged();
    emit excludedChanged();
}

} // namespace Kestrune::UI
