/*
 * Gathers the recall settings of a session into one object that QML can bind to. The seven
 * sub-scopes are handed in ready made and published as constant properties, while the six switches
 * can be read, written and watched. None of the switches has a field of its own here, so their
 * state is kept behind the core scope pointer. The change signals carry no value: a binding that
 * receives one reads the matching getter again.
 */
#pragma once

#include "ui/scopes/ChannelScope.h"
#include "ui/scopes/ISocketProperitesScope.h"

#include <QObject>

namespace KestruneCore {
class IGlobalScope;
}

namespace UserInterface {

// The session's global recall scope as the scene edits it: the safes of each kind of
// channel and of all kinds at once, the socket-properties safe and six object switches.
// The effects, graphic-EQ and matrix switches read as safes (true keeps them out of
// recalls); crossfades, automixer and control-group names read as the core has them.
class GlobalScope : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::ChannelScope* globalChannelScope READ globalChannelScope CONSTANT)
    Q_PROPERTY(UserInterface::ChannelScope* inputChannelScope READ inputChannelScope CONSTANT)
    Q_PROPERTY(UserInterface::ChannelScope* groupChannelScope READ groupChannelScope CONSTANT)
    Q_PROPERTY(UserInterface::ChannelScope* auxChannelScope READ auxChannelScope CONSTANT)
    Q_PROPERTY(UserInterface::ChannelScope* matrixChannelScope READ matrixChannelScope CONSTANT)
    Q_PROPERTY(UserInterface::ChannelScope* controlGroupChannelScope READ controlGroupChannelScope CONSTANT)
    Q_PROPERTY(UserInterface::ISocketProperitesScope* socketPropertiesScope READ socketPropertiesScope CONSTANT)
    Q_PROPERTY(bool effectsScopeEnabled READ effectsScopeEnabled WRITE enableEffectsScope
                   NOTIFY effectsScopeEnabledChanged)
    Q_PROPERTY(bool graphicEqScopeEnabled READ graphicEqScopeEnabled WRITE enableGraphicEqScope
                   NOTIFY graphicEqScopeEnabledChanged)
    Q_PROPERTY(bool matrixScopeEnabled READ matrixScopeEnabled WRITE enableMatrixScope
                   NOTIFY matrixScopeEnabledChanged)
    Q_PROPERTY(bool crossfadesEnabled READ crossfadesEnabled WRITE setCrossfadesEnabled
                   NOTIFY crossfadesEnabledChanged)
    Q_PROPERTY(bool automixerScopeEnabled READ automixerScopeEnabled WRITE setAutomixerScopeEnabled
                   NOTIFY automixerScopeEnabledChanged)
    Q_PROPERTY(bool controlGroupNameEnabled READ controlGroupNameEnabled WRITE setControlGroupNameEnabled
                   NOTIFY controlGroupNameEnabledChanged)

public:
    // Six of the seven sub-scopes share one type, so the compiler accepts them in any order, and a
    // swapped pair would show one kind's safes under another's name. The order is input, group,
    // aux, matrix, control group and then global, unlike the property list above, where global
    // comes first.
    GlobalScope(ChannelScope* input, ChannelScope* group, ChannelScope* aux, ChannelScope* matrix,
                ChannelScope* controlGroup, ChannelScope* global, ISocketProperitesScope* socketProperties,
                KestruneCore::IGlobalScope* scope, QObject* parent = nullptr);

    // These seven getters back CONSTANT properties, which have no notify signal. QML would not
    // learn of a replaced pointer, so each getter must return the same object for as long as this
    // one lives.
    ChannelScope* globalChannelScope() const;
    ChannelScope* inputChannelScope() const;
    ChannelScope* groupChannelScope() const;
    ChannelScope* auxChannelScope() const;
    ChannelScope* matrixChannelScope() const;
    ChannelScope* controlGroupChannelScope() const;
    ISocketProperitesScope* socketPropertiesScope() const;

    bool effectsScopeEnabled() const;
    void enableEffectsScope(bool enabled);
    bool graphicEqScopeEnabled() const;
    void enableGraphicEqScope(bool enabled);
    bool matrixScopeEnabled() const;
    void enableMatrixScope(bool enabled);
    bool crossfadesEnabled() const;
    void setCrossfadesEnabled(bool enabled);
    bool automixerScopeEnabled() const;
    void setAutomixerScopeEnabled(bool enabled);
    bool controlGroupNameEnabled() const;
    void setControlGroupNameEnabled(bool enabled);

signals:
    void effectsScopeEnabledChanged();
    void graphicEqScopeEnabledChanged();
    void matrixScopeEnabledChanged();
    void crossfadesEnabledChanged();
    void automixerScopeEnabledChanged();
    void controlGroupNameEnabledChanged();

private:
    // Plain pointers, and the class declares no destructor to delete them. Something else must
    // keep the sub-scopes alive; with GlobalScopeFactory that is the QObject parent they share
    // with this object.
    ChannelScope* m_inputScope;
    ChannelScope* m_groupScope;
    ChannelScope* m_auxScope;
    ChannelScope* m_matrixScope;
    ChannelScope* m_controlGroupScope;
    ChannelScope* m_globalChannelScope;
    ISocketProperitesScope* m_socketPropertiesScope;
    KestruneCore::IGlobalScope* m_scope;
};

} // namespace UserInterface
