/*
 * Runs a dynamics block that can act as keyed compressor, gate or ducker with a single processor.
 * Setters only write properties; observers installed in the constructor carry a change on to the
 * processor and the key filter. A mode change therefore takes the same path whether it comes from
 * a setter, a copy or the defaults. The processor is required, whereas the key filter and the
 * side-chain socket may be missing and are checked before use.
 */
#include "core/processing/KeyedDynamics.h"

#include "common/FunctionWrapperObserver.h"
#include "core/console/KeyedDynamicsCopyScope.h"
#include "core/console/PassbandCopyScope.h"
#include "core/console/SocketCopyScope.h"
#include "core/io/IReceiverSocket.h"
#include "core/processing/BlockLoadScope.h"
#include "core/processing/IControllableDynamicsProcessor.h"
#include "core/processing/IPassband.h"

namespace KestruneCore {

using Kestrune::Common::FunctionWrapperObserver;
using Kestrune::Common::ValueChangeReason;

namespace {

// Pairs the two roles that must change together, so that the processor and its key filter cannot
// end up in different modes.
struct ModeRoles
{
    DynamicsProcessorType processorType;
    PassbandMode passbandMode;
};

// Indexed by the mode: keyed compressor, gate, ducker.
constexpr ModeRoles Roles[] = {
    {DynamicsProcessorType::KeyedCompressor, PassbandMode::KeyedCompressor},
    {DynamicsProcessorType::Gate, PassbandMode::Gate},
    {DynamicsProcessorType::Ducker, PassbandMode::Ducker},
};

} // namespace

// The order matters: the observers must be in place before the first mode is written, or the
// processor and filter would not receive their roles. The processor is used during this first
// write, so it must not be null.
KeyedDynamics::KeyedDynamics(IConsoleState* consoleState, quint16 engineChannelId, quint16 channelNumber,
                             ChannelType channelType, const Common::OscAddress& address,
                             IControllableDynamicsProcessor* processor, IPassband* keyFilter,
                             std::shared_ptr<IReceiverSocket> sideChain, QObject* parent)
    : IKeyedDynamics(consoleState, blockLoadScope(channelType), parent)
    , m_engineChannelId(engineChannelId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
    , m_address(address)
    , m_processor(processor)
    , m_keyFilter(keyFilter)
    , m_sideChain(std::move(sideChain))
{
    modeProperty.addObserver(
        std::make_unique<FunctionWrapperObserver<KeyedDynamicsMode>>([this](const KeyedDynamicsMode& mode) {
            applyMode(mode);
        }));
    enabledProperty.addObserver(std::make_unique<FunctionWrapperObserver<bool>>([this](const bool& enabled) {
        m_processor->setEnabled(enabled);
        // Listening ends on either switch direction, so enabling the block does not bring back an
        // earlier listen state.
        m_processor->setListen(false);
    }));
    // Forced, so that the processor and the key filter take the gate role although the
    // mode already reads gate.
    modeProperty.setValue(KeyedDynamicsMode::Gate, true, ValueChangeReason::Direct);
}

void KeyedDynamics::applyMode(KeyedDynamicsMode mode)
{
    // Listening stops before the role changes, so it does not carry over into the new one.
    m_processor->setListen(false);
    // The enum value is the table index, without a range check: Gate is 1 and picks the second
    // row. A new mode needs a row at its own number.
    const ModeRoles& roles = Roles[static_cast<int>(mode)];
    m_processor->setProcessorType(roles.processorType);
    if (m_keyFilter)
        m_keyFilter->setPassbandMode(roles.passbandMode);
}

quint16 KeyedDynamics::engineChannelId() const
{
    return m_engineChannelId;
}

quint16 KeyedDynamics::channelNumber() const
{
    return m_channelNumber;
}

ChannelType KeyedDynamics::channelType() const
{
    return m_channelType;
}

void KeyedDynamics::setEnabled(bool enabled)
{
    enabledProperty.setValue(enabled, forceUpdate(), ValueChangeReason::Direct);
}

void KeyedDynamics::setMode(KeyedDynamicsMode mode)
{
    modeProperty.setValue(mode, forceUpdate(), ValueChangeReason::Direct);
}

// Unlike the other two setters this never forces, so it does not ask forceUpdate().
void KeyedDynamics::enableSideChain(bool enabled)
{
    sideChainEnabledProperty.setValue(enabled, false, ValueChangeReason::Direct);
}

IDynamicsProcessor* KeyedDynamics::processor() const
{
    return m_processor;
}

IPassband* KeyedDynamics::passband() const
{
    return m_keyFilter;
}

// Callers get a weak reference and must lock it; it is empty when the block has no side chain.
std::weak_ptr<IReceiverSocket> KeyedDynamics::sideChain() const
{
    return m_sideChain;
}

// The mode goes before the processor, so the processor's values land in the bank of the
// copied mode. The route follows only when the side chain is on: the switch goes first and
// a disabled key input ignores a copy.
void KeyedDynamics::copy(const Kestrune::Core::ICopyableKeyedDynamics& source,
                         const Kestrune::Core::KeyedDynamicsCopyScope& scope)
{
    // A copy from itself or with an empty scope leaves the block untouched.
    if (&source == static_cast<const Kestrune::Core::ICopyableKeyedDynamics*>(this) || !scope)
        return;
    enabledProperty.setValue(source.enabled(), false, ValueChangeReason::Copy);
    modeProperty.setValue(source.mode(), false, ValueChangeReason::Copy);
    sideChainEnabledProperty.setValue(source.sideChainEnabled(), false, ValueChangeReason::Copy);
    // Each part is copied only if both sides have it; a missing filter on either side leaves this
    // one as it is.
    if (m_keyFilter && source.copyablePassband())
        m_keyFilter->copy(*source.copyablePassband(), Kestrune::Core::PassbandCopyScope(true));
    if (source.copyableProcessor())
        m_processor->copy(*source.copyableProcessor());
    if (m_sideChain && source.copyableSideChain())
        m_sideChain->copy(*source.copyableSideChain(), Kestrune::Core::SocketCopyScope(true, false));
}

bool KeyedDynamics::enabled() const
{
    return enabledProperty.value();
}

KeyedDynamicsMode KeyedDynamics::mode() const
{
    return modeProperty.value();
}

bool KeyedDynamics::sideChainEnabled() const
{
    return sideChainEnabledProperty.value();
}

const Kestrune::Core::ICopyablePassband* KeyedDynamics::copyablePassband() const
{
    return m_keyFilter;
}

const Kestrune::Core::ICopyableDynamicsProcessor* KeyedDynamics::copyableProcessor() const
{
    return m_processor;
}

// Lends a plain pointer for the duration of a copy; the socket stays owned by the shared pointer,
// and null means there is no side chain.
const Kestrune::Core::ICopyableReceiverSocket* KeyedDynamics::copyableSideChain() const
{
    return m_sideChain.get();
}

Common::OscAddress KeyedDynamics::address() const
{
    return m_address;
}

// The key input keeps its own recall rules.
void KeyedDynamics::enableSafe(bool enabled)
{
    IKeyedDynamics::enableSafe(enabled);
    if (m_keyFilter)
        m_keyFilter->enableSafe(enabled);
}

// Mode comes before the processor and filter defaults, so that these are applied in the gate role.
// The switch and the mode are written unforced and marked as defaults.
void KeyedDynamics::setDefaults()
{
    IKeyedDynamics::setDefaults();
    enabledProperty.setValue(false, false, ValueChangeReason::Defaults);
    modeProperty.setValue(KeyedDynamicsMode::Gate, false, ValueChangeReason::Defaults);
    // An empty weak pointer stands for no source. The route is cleared while the side-chain switch
    // still has its previous value; the switch goes off afterwards.
    if (m_sideChain)
        m_sideChain->setAudioSource(std::weak_ptr<ISenderSocket>());
    sideChainEnabledProperty.setValue(false, false, ValueChangeReason::Defaults);
    m_processor->setDefaults();
    if (m_keyFilter)
        m_keyFilter->setDefaults();
}

} // namespace KestruneCore
