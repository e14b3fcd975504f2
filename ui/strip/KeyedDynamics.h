/*
 * Declares the facade over a core keyed dynamics block. It combines live values read from the core
 * with three helper facades fixed at construction, which is why their properties are constant.
 */
#pragma once

#include "ui/io/ReceiverSocket.h"
#include "ui/strip/DynamicsProcessor.h"
#include "ui/strip/Passband.h"

#include <QObject>
#include <QString>

namespace KestruneCore {
class IKeyedDynamics;
}

namespace UserInterface {

// The second dynamics block of a channel: keyed compressor, gate or ducker, with its key
// input and key filter.
class KeyedDynamics : public QObject
{
    Q_OBJECT
    Q_PROPERTY(KeyedDynamicsMode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QString modeName READ modeName NOTIFY modeNameChanged)
    Q_PROPERTY(UserInterface::DynamicsProcessor* processor READ processor CONSTANT)
    Q_PROPERTY(UserInterface::ReceiverSocket* sideChain READ sideChain CONSTANT)
    Q_PROPERTY(UserInterface::Passband* passBand READ passband CONSTANT)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool safeEnabled READ safeEnabled WRITE enableSafe NOTIFY safeEnabledChanged)
    Q_PROPERTY(bool sideChainEnabled READ sideChainEnabled WRITE enableSideChain NOTIFY sideChainEnabledChanged)

public:
    // The numbers must match the core's KeyedDynamicsMode, since values are cast between the two.
    // The range checks also rely on KeyedCompressor being the lowest and Ducker the highest.
    enum KeyedDynamicsMode
    {
        KeyedCompressor = 0,
        Gate = 1,
        Ducker = 2
    };
    Q_ENUM(KeyedDynamicsMode)

    KeyedDynamics(KestruneCore::IKeyedDynamics* dynamics, DynamicsProcessor* processor, ReceiverSocket* sideChain,
                  Passband* passband, QObject* parent = nullptr);

    KeyedDynamicsMode mode() const;
    // Ignores values outside the enum.
    void setMode(KeyedDynamicsMode mode);
    // Empty for a core mode that has no entry here, although mode() then gives Gate.
    QString modeName() const;
    DynamicsProcessor* processor() const;
    ReceiverSocket* sideChain() const;
    Passband* passband() const;
    bool enabled() const;
    void setEnabled(bool enabled);
    // Also makes the key filter recall safe.
    bool safeEnabled() const;
    void enableSafe(bool enabled);
    bool sideChainEnabled() const;
    void enableSideChain(bool enabled);

    // Returns the block to its defaults.
    Q_INVOKABLE void clear();

signals:
    void modeChanged();
    // A binding on modeName listens to this signal and not to modeChanged, so a change of mode has
    // to raise both.
    void modeNameChanged();
    void enabledChanged();
    void safeEnabledChanged();
    void sideChainEnabledChanged();

private:
    // Holds the block's actual state; not owned, and used without a null check.
    KestruneCore::IKeyedDynamics* m_dynamics;
    DynamicsProcessor* m_processor;
    ReceiverSocket* m_sideChain;
    Passband* m_passband;
};

} // namespace UserInterface
