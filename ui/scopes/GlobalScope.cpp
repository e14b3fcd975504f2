/*
 * Hands out the channel scopes it was given and carries the remaining global flags to and from the
 * core global scope. The channel scopes are only stored and returned; editing happens through
 * their own methods. Effects, graphic equaliser and matrix flags are negated on the way, while the
 * crossfade, automixer and control group name flags pass unchanged.
 */
#include "ui/scopes/GlobalScope.h"

#include "core/session/IGlobalScope.h"

namespace UserInterface {

// The pointers are kept without a null check or a change of parent, so they must outlive their use
// through this object.
GlobalScope::GlobalScope(ChannelScope* input, ChannelScope* group, ChannelScope* aux, ChannelScope* matrix,
                         ChannelScope* controlGroup, ChannelScope* global, ISocketProperitesScope* socketProperties,
                         KestruneCore::IGlobalScope* scope, QObject* parent)
    : QObject(parent)
    , m_inputScope(input)
    , m_groupScope(group)
    , m_auxScope(aux)
    , m_matrixScope(matrix)
    , m_controlGroupScope(controlGroup)
    , m_globalChannelScope(global)
    , m_socketPropertiesScope(socketProperties)
    , m_scope(scope)
{
}

ChannelScope* GlobalScope::globalChannelScope() const
{
    return m_globalChannelScope;
}

ChannelScope* GlobalScope::inputChannelScope() const
{
    return m_inputScope;
}

ChannelScope* GlobalScope::groupChannelScope() const
{
    return m_groupScope;
}

ChannelScope* GlobalScope::auxChannelScope() const
{
    return m_auxScope;
}

ChannelScope* GlobalScope::matrixChannelScope() const
{
    return m_matrixScope;
}

ChannelScope* GlobalScope::controlGroupChannelScope() const
{
    return m_controlGroupScope;
}

ISocketProperitesScope* GlobalScope::socketPropertiesScope() const
{
    return m_socketPropertiesScope;
}

bool GlobalScope::effectsScopeEnabled() const
{
    // A load flag of true reads as false here, and enableEffectsScope() negates again so that a
    // written value reads back the same.
    return !m_scope->loadEffectData();
}

void GlobalScope::enableEffectsScope(bool enabled)
{
    m_scope->setLoadEffectData(!enabled);
}

bool GlobalScope::graphicEqScopeEnabled() const
{
    return !m_scope->loadGraphicEqualiserData();
}

void GlobalScope::enableGraphicEqScope(bool enabled)
{
    m_scope->setLoadGraphicEqualiserData(!enabled);
}

bool GlobalScope::matrixScopeEnabled() const
{
    // This flag belongs to the core global scope and is separate from the per-aspect safes behind
    // matrixChannelScope().
    return !m_scope->loadMatrixData();
}

void GlobalScope::enableMatrixScope(bool enabled)
{
    m_scope->setLoadMatrixData(!enabled);
}

bool GlobalScope::crossfadesEnabled() const
{
    // Not negated, because the core flag already has the sense of the returned value.
    return m_scope->crossfadesEnabled();
}

void GlobalScope::setCrossfadesEnabled(bool enabled)
{
    m_scope->setCrossfadesEnabled(enabled);
}

bool GlobalScope::automixerScopeEnabled() const
{
    return m_scope->automixerEnabled();
}

void GlobalScope::setAutomixerScopeEnabled(bool enabled)
{
    m_scope->setAutomixerEnabled(enabled);
}

bool GlobalScope::controlGroupNameEnabled() const
{
    return m_scope->controlGroupNameEnabled();
}

void GlobalScope::setControlGroupNameEnabled(bool enabled)
{
    m_scope->setControlGroupNameEnabled(enabled);
}

} // namespace UserInterface
