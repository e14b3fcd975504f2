/*
 * Hands itself as the limit reporter to the target's copy or load and sorts the refusals that come
 * back into three name lists. The target is held only for the length of that call. Each inform
 * method passes its list to noteTarget, and its limit signal follows if a target was set. Names
 * build up over several runs until clearAllFaults empties the lists.
 */
#include "ui/copy/ChannelCopyMonitor.h"

#include "ui/strip/Channel.h"

namespace Kestrune::UI {

ChannelCopyMonitor::ChannelCopyMonitor(QObject* parent)
    : QObject(parent)
{
}

ChannelCopyMonitor::~ChannelCopyMonitor() = default;

void ChannelCopyMonitor::copy(UserInterface::Channel* from, UserInterface::Channel* to, ChannelCopyScopeModel* scope)
{
    // The pickers can hand over no channel at all.
    if (!to)
        return;
    // Set before the call and cleared after it: the inform methods get no channel and find the
    // failing one only here.
    m_target = to;
    to->copy(from, scope, this);
    m_target = nullptr;
}

void ChannelCopyMonitor::loadPreset(Preset* preset, UserInterface::Channel* to, ChannelCopyScopeModel* scope)
{
    if (!to)
        return;
    m_target = to;
    to->load(preset, scope, this);
    m_target = nullptr;
}

bool ChannelCopyMonitor::hasFailedValvoras() const
{
    return !m_failedValvoras.isEmpty();
}

bool ChannelCopyMonitor::hasFailedMultibandCompressors() const
{
    return !m_failedMultibandCompressors.isEmpty();
}

bool ChannelCopyMonitor::hasFailedDynamicEqualisers() const
{
    return !m_failedDynamicEqualisers.isEmpty();
}

QStringList ChannelCopyMonitor::failedValvoras() const
{
    return m_failedValvoras;
}

QStringList ChannelCopyMonitor::failedMultibandCompressors() const
{
    return m_failedMultibandCompressors;
}

QStringList ChannelCopyMonitor::failedDynamicEqualisers() const
{
    return m_failedDynamicEqualisers;
}

void ChannelCopyMonitor::clearAllFaults()
{
    m_failedMultibandCompressors.clear();
    m_failedDynamicEqualisers.clear();
    m_failedValvoras.clear();
}

void ChannelCopyMonitor::informValvoraCanNotBeEnabled()
{
    if (noteTarget(m_failedValvoras))
        emit valvoraLimitReached();
}

void ChannelCopyMonitor::informMultibandCompressorModeCanNotBeSetToMultiband()
{
    if (noteTarget(m_failedMultibandCompressors))
        emit multibandCompressorLimitReached();
}

void ChannelCopyMonitor::informEqualiserDynamicsCanNotBeEnabled()
{
    if (noteTarget(m_failedDynamicEqualisers))
        emit dynamicEqualiserLimitReached();
}

bool ChannelCopyMonitor::noteTarget(QStringList& list)
{
    if (!m_target)
        return false;
    const QString name = m_target->name();
    // A target refused twice is listed once, yet true is still returned, so the signal goes out
    // for each counted report.
    if (!list.contains(name))
        list.append(name);
    return true;
}

} // namespace Kestrune::UI
