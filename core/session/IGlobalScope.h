/*
 * Declares the session-wide side of recall filtering. Five channel scopes carry flags for each
 * aspect of their kind of channel, while each of the seven switches is bound to one stored load
 * scope through setGlobalScopeData. Every switch has its own signal without a value, so a listener
 * calls the getter.
 */
#pragma once

#include <QObject>

#include <memory>

namespace KestruneCore {

class IChannelLoadScope;
class ILoadScope;

// The session's global recall scope: one channel load scope per kind of channel and seven
// switches for kinds of objects. A switch reads true when it lets the recall through.
class IGlobalScope : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IGlobalScope() override = default;

    // Owned by the parent given to the scope factory, like the other four, so callers must not
    // delete it.
    virtual IChannelLoadScope* inputChannelLoadScope() const = 0;
    virtual IChannelLoadScope* auxChannelLoadScope() const = 0;
    virtual IChannelLoadScope* groupChannelLoadScope() const = 0;
    virtual IChannelLoadScope* matrixChannelLoadScope() const = 0;
    virtual IChannelLoadScope* controlGroupChannelLoadScope() const = 0;
    virtual bool loadGraphicEqualiserData() const = 0;
    virtual void setLoadGraphicEqualiserData(bool enabled) = 0;
    virtual bool loadEffectData() const = 0;
    virtual void setLoadEffectData(bool enabled) = 0;
    virtual bool loadMatrixData() const = 0;
    virtual void setLoadMatrixData(bool enabled) = 0;
    virtual bool loadSocketPropertyData() const = 0;
    virtual void setLoadSocketPropertyData(bool enabled) = 0;
    // Decides whether recalled fader gains ramp, not whether they are loaded.
    virtual bool crossfadesEnabled() const = 0;
    virtual void setCrossfadesEnabled(bool enabled) = 0;
    virtual bool automixerEnabled() const = 0;
    virtual void setAutomixerEnabled(bool enabled) = 0;
    // Not sufficient alone: the control group's own safe must also let the name through.
    virtual bool controlGroupNameEnabled() const = 0;
    virtual void setControlGroupNameEnabled(bool enabled) = 0;
    // All seven parameters share one type, so swapped arguments still compile and tie a switch to
    // the wrong record; the order is that of the getters above. Weak pointers keep no record
    // alive.
    virtual void setGlobalScopeData(
        const std::weak_ptr<ILoadScope>& graphicEqualiser,
        const std::weak_ptr<ILoadScope>& effect,
        const std::weak_ptr<ILoadScope>& matrix,
        const std::weak_ptr<ILoadScope>& socketProperty,
        const std::weak_ptr<ILoadScope>& crossfade,
        const std::weak_ptr<ILoadScope>& automixer,
        const std::weak_ptr<ILoadScope>& controlGroupName) = 0;

signals:
    void loadGraphicEqualiserDataChanged();
    void loadEffectDataChanged();
    void loadMatrixDataChanged();
    void loadSocketPropertyDataChanged();
    void crossfadeEnabledDataChanged();
    void automixerEnabledDataChanged();
    void controlGroupNameEnabledDataChanged();
};

} // namespace KestruneCore
