/*
 * Declares the keyed dynamics block, which groups one processor, an optional key filter and an
 * optional side-chain socket under one switch and one mode. It is also a copy source, so the
 * read-only accessors let another block take over its settings.
 */
#pragma once

#include "common/OscAddress.h"
#include "core/processing/IKeyedDynamics.h"

namespace KestruneCore {

class IControllableDynamicsProcessor;

// The mode decides the role of the processor and the bank of the key filter; the side-chain
// switch enables the key input (the factory connects the two).
class KeyedDynamics : public IKeyedDynamics
{
    Q_OBJECT

public:
    // The processor must be valid, since construction already sets its role; the key filter and
    // side chain may be null.
    KeyedDynamics(IConsoleState* consoleState, quint16 engineChannelId, quint16 channelNumber,
                  ChannelType channelType, const Common::OscAddress& address,
                  IControllableDynamicsProcessor* processor, IPassband* keyFilter,
                  std::shared_ptr<IReceiverSocket> sideChain, QObject* parent = nullptr);

    quint16 engineChannelId() const override;
    quint16 channelNumber() const override;
    ChannelType channelType() const override;
    void setEnabled(bool enabled) override;
    void setMode(KeyedDynamicsMode mode) override;
    void enableSideChain(bool enabled) override;
    IDynamicsProcessor* processor() const override;
    IPassband* passband() const override;
    // Weak, so a caller does not prolong the life of the socket.
    std::weak_ptr<IReceiverSocket> sideChain() const override;
    void copy(const Kestrune::Core::ICopyableKeyedDynamics& source,
              const Kestrune::Core::KeyedDynamicsCopyScope& scope) override;

    bool enabled() const override;
    KeyedDynamicsMode mode() const override;
    bool sideChainEnabled() const override;
    const Kestrune::Core::ICopyablePassband* copyablePassband() const override;
    const Kestrune::Core::ICopyableDynamicsProcessor* copyableProcessor() const override;
    const Kestrune::Core::ICopyableReceiverSocket* copyableSideChain() const override;

    Common::OscAddress address() const override;

    void enableSafe(bool enabled) override;
    void setDefaults() override;

private:
    // Reached through the mode observer; calling it directly would change the roles without
    // changing the stored mode.
    void applyMode(KeyedDynamicsMode mode);

    const quint16 m_engineChannelId;
    const quint16 m_channelNumber;
    const ChannelType m_channelType;
    const Common::OscAddress m_address;
    // The processor and the filter are plain pointers that this class never deletes.
    IControllableDynamicsProcessor* m_processor;
    IPassband* m_keyFilter;
    // Shared ownership keeps the socket alive at least as long as the block.
    std::shared_ptr<IReceiverSocket> m_sideChain;
};

} // namespace KestruneCore
