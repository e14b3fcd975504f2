/*
 * Provides a working global recall scope whose state can be set and inspected directly. Getters
 * return the public fields, and the seven switch setters all pass through `store`, which logs the
 * write, compares it with the current value and, on a change, updates the field and emits the
 * matching signal. `calls` therefore shows what was written, while the signals show what changed.
 */
#pragma once

#include "core/session/IGlobalScope.h"
#include "tests/support/RecordingChannelLoadScope.h"

#include <QStringList>

// A global recall scope in memory: five recording channel scopes of the input, aux, group,
// matrix and control-group kinds (each storing its flags and refusing what its kind
// lacks), and seven switches that start on, store a different value, announce it and log
// the write ("setLoadEffectData(false)").
class RecordingGlobalScope : public KestruneCore::IGlobalScope
{
    Q_OBJECT

public:
    explicit RecordingGlobalScope(QObject* parent = nullptr)
        : IGlobalScope(parent)
    {
    }

    // Returns the recording scope through its interface; the public `input` field gives access to
    // the same object as its concrete type.
    KestruneCore::IChannelLoadScope* inputChannelLoadScope() const override { return input; }
    KestruneCore::IChannelLoadScope* auxChannelLoadScope() const override { return aux; }
    KestruneCore::IChannelLoadScope* groupChannelLoadScope() const override { return group; }
    KestruneCore::IChannelLoadScope* matrixChannelLoadScope() const override { return matrix; }
    KestruneCore::IChannelLoadScope* controlGroupChannelLoadScope() const override { return controlGroup; }

    bool loadGraphicEqualiserData() const override { return graphicEqualiser; }
    void setLoadGraphicEqualiserData(bool enabled) override
    {
        store("setLoadGraphicEqualiserData", graphicEqualiser, enabled, &IGlobalScope::loadGraphicEqualiserDataChanged);
    }
    bool loadEffectData() const override { return effect; }
    void setLoadEffectData(bool enabled) override
    {
        store("setLoadEffectData", effect, enabled, &IGlobalScope::loadEffectDataChanged);
    }
    bool loadMatrixData() const override { return matrixSwitch; }
    void setLoadMatrixData(bool enabled) override
    {
        store("setLoadMatrixData", matrixSwitch, enabled, &IGlobalScope::loadMatrixDataChanged);
    }
    bool loadSocketPropertyData() const override { return socketProperty; }
    void setLoadSocketPropertyData(bool enabled) override
    {
        store("setLoadSocketPropertyData", socketProperty, enabled, &IGlobalScope::loadSocketPropertyDataChanged);
    }
    bool crossfadesEnabled() const override { return crossfades; }
    void setCrossfadesEnabled(bool enabled) override
    {
        // The signal is spelled "crossfadeEnabled", while the setter and getter say "crossfades".
        store("setCrossfadesEnabled", crossfades, enabled, &IGlobalScope::crossfadeEnabledDataChanged);
    }
    bool automixerEnabled() const override { return automixer; }
    void setAutomixerEnabled(bool enabled) override
    {
        store("setAutomixerEnabled", automixer, enabled, &IGlobalScope::automixerEnabledDataChanged);
    }
    bool controlGroupNameEnabled() const override { return controlGroupName; }
    void setControlGroupNameEnabled(bool enabled) override
    {
        store("setControlGroupNameEnabled", controlGroupName, enabled,
              &IGlobalScope::controlGroupNameEnabledDataChanged);
    }
    void setGlobalScopeData(const std::weak_ptr<KestruneCore::ILoadScope>&,
                            const std::weak_ptr<KestruneCore::ILoadScope>&,
                            const std::weak_ptr<KestruneCore::ILoadScope>&,
                            const std::weak_ptr<KestruneCore::ILoadScope>&,
                            const std::weak_ptr<KestruneCore::ILoadScope>&,
                            const std::weak_ptr<KestruneCore::ILoadScope>&,
                            const std::weak_ptr<KestruneCore::ILoadScope>&) override
    {
        // Only the call is noted: the seven pointers are ignored, and neither the switches nor the
        // channel scopes change.
        calls << QStringLiteral("setGlobalScopeData");
    }

    // These initialisers run after the `IGlobalScope` base is constructed, so `this` can already
    // be passed on as that base.
    RecordingChannelLoadScope* input = new RecordingChannelLoadScope(KestruneCore::ScopeChannelType::Input, this);
    RecordingChannelLoadScope* aux = new RecordingChannelLoadScope(KestruneCore::ScopeChannelType::AuxBuses, this);
    RecordingChannelLoadScope* group =
        new RecordingChannelLoadScope(KestruneCore::ScopeChannelType::GroupBusesAndMaster, this);
    RecordingChannelLoadScope* matrix = new RecordingChannelLoadScope(KestruneCore::ScopeChannelType::Matrix, this);
    RecordingChannelLoadScope* controlGroup =
        new RecordingChannelLoadScope(KestruneCore::ScopeChannelType::ControlGroup, this);

    // Assigning one of these fields directly changes what its getter returns without a log entry
    // or a signal, which suits setting up a starting state.
    bool graphicEqualiser = true;
    bool effect = true;
    // Named apart from `matrix`, which is the channel scope.
    bool matrixSwitch = true;
    bool socketProperty = true;
    bool crossfades = true;
    bool automixer = true;
    bool controlGroupName = true;
    QStringList calls;

private:
    // `value` refers to the switch's own field, and `changed` must be a signal without parameters.
    // Starting from true, writing false twice logs two lines but stores and emits once.
    void store(const char* setter, bool& value, bool enabled, void (IGlobalScope::*changed)())
    {
        // Logged before the comparison, so that a write of the same value is recorded too.
        calls << QStringLiteral("%1(%2)").arg(QLatin1String(setter),
                                              enabled ? QStringLiteral("true") : QStringLiteral("false"));
        if (value == enabled)
            return;
        // Stored before the signal, so a directly connected slot reads the new value, and a slot
        // that writes the same value back stops at the comparison above.
        value = enabled;
        emit(this->*changed)();
    }
};
