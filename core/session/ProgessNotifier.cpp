/*
 * Ties the started and finished calls to an object's lifetime and scales counts to percentages,
 * doing nothing when the notifier is null.
 */
#include "core/session/ProgessNotifier.h"

#include "core/session/IFileProgressNotifier.h"

namespace Kestrune::Core {

ProgessNotifier::ProgessNotifier(IFileProgressNotifier* notifier)
    : m_notifier(notifier)
{
    if (m_notifier)
        m_notifier->started();
}

ProgessNotifier::~ProgessNotifier()
{
    if (m_notifier)
        m_notifier->finished();
}

void ProgessNotifier::setMaxValue(unsigned maxValue)
{
    m_maxValue = maxValue;
}

void ProgessNotifier::informProgress(unsigned value)
{
    // Also keeps a maximum of 0 from reaching the division. 3 of 8 gives 37.5, sent as 37.
    if (!m_notifier || value >= m_maxValue)
        return;
    const float percent = float(value) / float(m_maxValue) * 100.0f;
    m_notifier->progress(static_cast<quint8>(percent));
}

} // namespace Kestrune::Core
