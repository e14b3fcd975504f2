/*
 * Presents stored recall records as on/off switches and hands out the five channel scopes it was
 * given. The switches have the opposite sense to the records: a record's scopeEnabled() means held
 * back, while a switch that is on means the data is loaded. All seven switches go through
 * switchOf() and setSwitch(), so the inversion lives in those two places only.
 * setGlobalScopeData() attaches the records, and until then each switch reads on and ignores
 * writes.
 */
#include "core/session/GlobalScope.h"

#include "core/session/ILoadScope.h"

namespace KestruneCore {

// All five scopes have the same type, so the compiler cannot catch two swapped arguments.
GlobalScope::GlobalScope(IChannelLoadScope* inputScope, IChannelLoadScope* auxScope, IChannelLoadScope* groupScope,
                         IChannelLoadScope* matrixScope, IChannelLoadScope* controlGroupScope, QObject* parent)
    : IGlobalScope(parent)
    , m_inputScope(inputScope)
    , m_auxScope(auxScope)
    , m_groupScope(groupScope)
    , m_matrixScope(matrixScope)
    , m_controlGroupScope(controlGroupScope)
{
}

IChannelLoadScope* GlobalScope::inputChannelLoadScope() const
{
    return m_inputScope;
}

IChannelLoadScope* GlobalScope::auxChannelLoadScope() const
{
    return m_auxScope;
}

IChannelLoadScope* GlobalScope::groupChannelLoadScope() const
{
    return m_groupScope;
}

IChannelLoadScope* GlobalScope::matrixChannelLoadScope() const
{
    return m_matrixScope;
}

IChannelLoadScope* GlobalScope::controlGroupChannelLoadScope() const
{
    return m_controlGroupScope;
}

// A stored record that is enabled holds the kind back from the recall.
bool GlobalScope::switchOf(const std::weak_ptr<ILoadScope>& record)
{
    // The lock keeps the record alive for the rest of the call. An unset or expired record reads
    // as on, so nothing is held back when nothing is stored.
    auto scope = record.lock();
    return !scope || !scope->scopeEnabled();
}

void GlobalScope::setSwitch(const std::weak_ptr<ILoadScope>& record, bool enabled, Signal changed)
{
    auto scope = record.lock();
    // The switch is the inverse of the stored flag, so a flag that differs from the request means
    // the switch already has that value. Asked for off (false) with a stored flag of false, the
    // two are equal: the flag becomes true and the switch reads off. Without a record the request
    // is dropped and no signal is sent.
    if (!scope || scope->scopeEnabled() != enabled)
        return;
    scope->setScopeEnabled(!enabled);
    // Emitted after the write, so a listener that reads the switch back gets the new value.
    emit(this->*changed)();
}

bool GlobalScope::loadGraphicEqualiserData() const
{
    return switchOf(m_graphicEqualiser);
}

void GlobalScope::setLoadGraphicEqualiserData(bool enabled)
{
    setSwitch(m_graphicEqualiser, enabled, &IGlobalScope::loadGraphicEqualiserDataChanged);
}

bool GlobalScope::loadEffectData() const
{
    return switchOf(m_effect);
}

void GlobalScope::setLoadEffectData(bool enabled)
{
    setSwitch(m_effect, enabled, &IGlobalScope::loadEffectDataChanged);
}

bool GlobalScope::loadMatrixData() const
{
    return switchOf(m_matrix);
}

void GlobalScope::setLoadMatrixData(bool enabled)
{
    setSwitch(m_matrix, enabled, &IGlobalScope::loadMatrixDataChanged);
}

bool GlobalScope::loadSocketPropertyData() const
{
    return switchOf(m_socketProperty);
}

void GlobalScope::setLoadSocketPropertyData(bool enabled)
{
    setSwitch(m_socketProperty, enabled, &IGlobalScope::loadSocketPropertyDataChanged);
}

bool GlobalScope::crossfadesEnabled() const
{
    return switchOf(m_crossfade);
}

void GlobalScope::setCrossfadesEnabled(bool enabled)
{
    setSwitch(m_crossfade, enabled, &IGlobalScope::crossfadeEnabledDataChanged);
}

bool GlobalScope::automixerEnabled() const
{
    return switchOf(m_automixer);
}

void GlobalScope::setAutomixerEnabled(bool enabled)
{
    setSwitch(m_automixer, enabled, &IGlobalScope::automixerEnabledDataChanged);
}

bool GlobalScope::controlGroupNameEnabled() const
{
    return switchOf(m_controlGroupName);
}

void GlobalScope::setControlGroupNameEnabled(bool enabled)
{
    setSwitch(m_controlGroupName, enabled, &IGlobalScope::controlGroupNameEnabledDataChanged);
}

void GlobalScope::setGlobalScopeData(
    const std::weak_ptr<ILoadScope>& graphicEqualiser,
    const std::weak_ptr<ILoadScope>& effect,
    const std::weak_ptr<ILoadScope>& matrix,
    const std::weak_ptr<ILoadScope>& socketProperty,
    const std::weak_ptr<ILoadScope>& crossfade,
    const std::weak_ptr<ILoadScope>& automixer,
    const std::weak_ptr<ILoadScope>& controlGroupName)
{
    // All seven records are replaced before the first signal, so a listener that reads any switch
    // sees the new set and never a mix of old and new.
    m_graphicEqualiser = graphicEqualiser;
    m_effect = effect;
    m_matrix = matrix;
    m_socketProperty = socketProperty;
    m_crossfade = crossfade;
    m_automixer = automixer;
    m_controlGroupName = controlGroupName;
    // Sent without comparing values, because the switches now read from other records; a listener
    // may be told of a change when its value is the same.
    emit loadGraphicEqualiserDataChanged();
    emit loadEffectDataChanged();
    emit loadMatrixDataChanged();
    emit loadSocketPropertyDataChanged();
    emit crossfadeEnabledDataChanged();
    emit automixerEnabledDataChanged();
    emit controlGroupNameEnabledDataChanged();
}

} // namespace KestruneCore
