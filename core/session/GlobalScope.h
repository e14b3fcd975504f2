/*
 * Declares the global part of the recall scope: five channel scopes, fixed at construction, and
 * seven switches whose records can be exchanged at any time. The object holds no switch values of
 * its own, so a switch always reflects the record's present state. A change made directly on a
 * record is visible to the getters but does not by itself emit a signal here.
 */
#pragma once

#include "core/session/IGlobalScope.h"

namespace KestruneCore {

// A view over the seven stored global object records; the five channel scopes are its
// siblings under the same parent and are not owned here.
class GlobalScope : public IGlobalScope
{
    Q_OBJECT

public:
    GlobalScope(IChannelLoadScope* inputScope, IChannelLoadScope* auxScope, IChannelLoadScope* groupScope,
                IChannelLoadScope* matrixScope, IChannelLoadScope* controlGroupScope, QObject* parent = nullptr);

    // These five return the constructor's pointers unchanged, so a null passed there comes back as
    // null.
    IChannelLoadScope* inputChannelLoadScope() const override;
    IChannelLoadScope* auxChannelLoadScope() const override;
    IChannelLoadScope* groupChannelLoadScope() const override;
    IChannelLoadScope* matrixChannelLoadScope() const override;
    IChannelLoadScope* controlGroupChannelLoadScope() const override;
    bool loadGraphicEqualiserData() const override;
    void setLoadGraphicEqualiserData(bool enabled) override;
    bool loadEffectData() const override;
    void setLoadEffectData(bool enabled) override;
    bool loadMatrixData() const override;
    void setLoadMatrixData(bool enabled) override;
    bool loadSocketPropertyData() const override;
    void setLoadSocketPropertyData(bool enabled) override;
    bool crossfadesEnabled() const override;
    void setCrossfadesEnabled(bool enabled) override;
    bool automixerEnabled() const override;
    void setAutomixerEnabled(bool enabled) override;
    bool controlGroupNameEnabled() const override;
    void setControlGroupNameEnabled(bool enabled) override;
    // Replaces all seven records at once; an empty pointer detaches its switch, which then reads
    // on. The parameters share one type, so their order needs care.
    void setGlobalScopeData(
        const std::weak_ptr<ILoadScope>& graphicEqualiser,
        const std::weak_ptr<ILoadScope>& effect,
        const std::weak_ptr<ILoadScope>& matrix,
        const std::weak_ptr<ILoadScope>& socketProperty,
        const std::weak_ptr<ILoadScope>& crossfade,
        const std::weak_ptr<ILoadScope>& automixer,
        const std::weak_ptr<ILoadScope>& controlGroupName) override;

private:
    using Signal = void (IGlobalScope::*)();

    // Static because the answer depends on the record alone.
    static bool switchOf(const std::weak_ptr<ILoadScope>& record);
    // The signal to send is passed as a member pointer, which lets one function serve all the
    // setters.
    void setSwitch(const std::weak_ptr<ILoadScope>& record, bool enabled, Signal changed);

    IChannelLoadScope* m_inputScope;
    IChannelLoadScope* m_auxScope;
    IChannelLoadScope* m_groupScope;
    IChannelLoadScope* m_matrixScope;
    IChannelLoadScope* m_controlGroupScope;
    // Weak pointers, so this view does not keep a record alive after its owner drops it.
    std::weak_ptr<ILoadScope> m_graphicEqualiser;
    std::weak_ptr<ILoadScope> m_effect;
    std::weak_ptr<ILoadScope> m_matrix;
    std::weak_ptr<ILoadScope> m_socketProperty;
    std::weak_ptr<ILoadScope> m_crossfade;
    std::weak_ptr<ILoadScope> m_automixer;
    std::weak_ptr<ILoadScope> m_controlGroupName;
};

} // namespace KestruneCore
