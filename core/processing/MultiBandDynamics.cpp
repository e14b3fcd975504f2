/*
 * Runs a dynamics block of three processors behind a crossover, used either as one single-band
 * compressor or as three bands. Setters, copies and defaults write properties, and observers turn
 * a mode change into processor roles and a crossover bank. Multiband mode is a limited console
 * resource: limitMode asks for it, keeps the present mode when refused, and gives it back for
 * other modes. All three processors are required; the crossover and the console limits may be
 * absent.
 */
#include "core/processing/MultiBandDynamics.h"

#include "common/FunctionWrapperObserver.h"
#include "core/console/ICopyLimitReporter.h"
#include "core/console/IConsoleLimits.h"
#include "core/console/IConsoleState.h"
#include "core/console/MultibandDynamicsCopyScope.h"
#include "core/console/PassbandCopyScope.h"
#include "core/processing/BlockLoadScope.h"
#include "core/processing/IControllableDynamicsProcessor.h"
#include "core/processing/IPassband.h"

namespace KestruneCore {

using Kestrune::Common::FunctionWrapperObserver;
using Kestrune::Common::ValueChangeReason;

namespace {

// One row holds the complete set-up of a mode, so three processors and the crossover change
// together.
struct ModeRoles
{
    // In the order first, second, third, matching the positions in m_processors.
    DynamicsProcessorType processorTypes[3];
    PassbandMode passbandMode;
};

// Indexed by the mode. Only the single-band mode uses the first processor alone; the
// de-esser is never entered, its roles are kept for completeness.
constexpr ModeRoles Roles[] = {
    {{DynamicsProcessorType::SingleBandCompressor, DynamicsProcessorType::NoProcessor,
      DynamicsProcessorType::NoProcessor},
     PassbandMode::SingleBandCompressor},
    {{DynamicsProcessorType::MultiBandBand1, DynamicsProcessorType::MultiBandBand2,
      DynamicsProcessorType::MultiBandBand3},
     PassbandMode::MultiBandCompressor},
    {{DynamicsProcessorType::NoProcessor, DynamicsProcessorType::NoProcessor, DynamicsProcessorType::DeEsser},
     PassbandMode::DeEsser},
};

} // namespace

// Observers are installed before the first mode is written, so that this write assigns the initial
// roles. The processors are called at that moment and must not be null.
MultiBandDynamics::MultiBandDynamics(IConsoleState* consoleState, quint16 engineChannelId, quint16 channelNumber,
                                     ChannelType channelType, const Common::OscAddress& address,
                                     IControllableDynamicsProcessor* firstProcessor,
                                     IControllableDynamicsProcessor* secondProcessor,
                                     IControllableDynamicsProcessor* thirdProcessor, IPassband* crossover,
                                     std::shared_ptr<IStereoMeter> inputMeter, QObject* parent)
    : IMultiBandDynamics(consoleState, blockLoadScope(channelType), parent)
    , m_engineChannelId(engineChannelId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
    , m_address(address)
    , m_processors{firstProcessor, secondProcessor, thirdProcessor}
    , m_crossover(crossover)
    , m_inputMeter(std::move(inputMeter))
{
    // The new value is ignored: switching on and switching off both end listening on all three
    // processors.
    enabledProperty.addObserver(std::make_unique<FunctionWrapperObserver<bool>>([this](const bool&) {
        stopListening();
    }));
    modeProperty.addObserver(std::make_unique<FunctionWrapperObserver<MultiBandDynamicsMode>>(
        [this](const MultiBandDynamicsMode& mode) { applyMode(mode); }));
    // The mode starts outside the modes a block enters, so this always reaches applyMode.
    modeProperty.setValue(MultiBandDynamicsMode::SingleBandCompressor, forceUpdate(), ValueChangeReason::Direct);
}

// The limits know the block by its address, so the entry has to go before the object does. The
// call is made for any mode, including one that holds no resource.
MultiBandDynamics::~MultiBandDynamics()
{
    // The console state as well as its limits can be absent; then there is nothing to give back.
    Kestrune::Core::IConsoleLimits* limits = consoleState() ? consoleState()->consoleLimits() : nullptr;
    if (limits)
        limits->deallocateLimit(this);
}

void MultiBandDynamics::stopListening()
{
    for (IControllableDynamicsProcessor* processor : m_processors)
        processor->setListen(false);
}

void MultiBandDynamics::applyMode(MultiBandDynamicsMode mode)
{
    // Listening ends before the roles change, since a processor may be left without any role in
    // the new mode.
    stopListening();
    // The mode is used as the index without a range check. Single-band selects the first row: the
    // first processor becomes the compressor and the other two get NoProcessor.
    const ModeRoles& roles = Roles[static_cast<int>(mode)];
    for (std::size_t i = 0; i < m_processors.size(); ++i)
        m_processors[i]->setProcessorType(roles.processorTypes[i]);
    if (m_crossover)
        m_crossover->setPassbandMode(roles.passbandMode);
}

// A block already in multiband mode keeps its resource: asking again as a holder is granted
// without a release in between, so no concurrent request can take it meanwhile. Any other
// mode gives the resource back and also withdraws a request still waiting for the end of
// a recall, so that the retry cannot undo the newer choice.
MultiBandDynamicsMode MultiBandDynamics::limitMode(const MultiBandDynamicsMode& mode)
{
    Kestrune::Core::IConsoleLimits* limits = consoleState() ? consoleState()->consoleLimits() : nullptr;
    // The release comes before the return for every mode other than multiband, whether or not this
    // block held the resource.
    if (mode != MultiBandDynamicsMode::MultiBandCompressor) {
        if (limits)
            limits->deallocateLimit(this);
        return mode;
    }
    // Without console limits multiband is granted freely. Otherwise the block passes itself as the
    // holder, which is the same key the destructor releases.
    if (!limits || limits->allocateLimit(this))
        return MultiBandDynamicsMode::MultiBandCompressor;
    // A refusal answers with the mode in force: a single-band block that asks for multiband gets
    // single-band back and so stays as it is.
    return modeProperty.value();
}

quint16 MultiBandDynamics::engineChannelId() const
{
    return m_engineChannelId;
}

quint16 MultiBandDynamics::channelNumber() const
{
    return m_channelNumber;
}

ChannelType MultiBandDynamics::channelType() const
{
    return m_channelType;
}

void MultiBandDynamics::setEnabled(bool enabled)
{
    enabledProperty.setValue(enabled, forceUpdate(), ValueChangeReason::Direct);
}

void MultiBandDynamics::setMode(MultiBandDynamicsMode mode)
{
    modeProperty.setValue(mode, forceUpdate(), ValueChangeReason::Direct);
}

IDynamicsProcessor* MultiBandDynamics::firstProcessor() const
{
    return m_processors[0];
}

IDynamicsProcessor* MultiBandDynamics::secondProcessor() const
{
    return m_processors[1];
}

IDynamicsProcessor* MultiBandDynamics::thirdProcessor() const
{
    return m_processors[2];
}

IPassband* MultiBandDynamics::passband() const
{
    return m_crossover;
}

// The meter is shared, and callers receive only a weak reference that they must lock before
// reading.
std::weak_ptr<IStereoMeter> MultiBandDynamics::inputMeter() const
{
    return m_inputMeter;
}

// The mode goes first: when the console cannot give this block multiband mode, nothing
// else of the source is taken and the reporter hears of it.
void MultiBandDynamics::copy(const Kestrune::Core::ICopyableMultiBandDynamics& source,
                             const Kestrune::Core::MultibandDynamicsCopyScope& scope,
                             Kestrune::Core::ICopyLimitReporter* reporter)
{
    // Neither a copy onto itself nor an empty scope may touch the mode, as that could request or
    // release the resource for nothing.
    if (&source == static_cast<const Kestrune::Core::ICopyableMultiBandDynamics*>(this) || !scope)
        return;
    modeProperty.setValue(source.mode(), false, ValueChangeReason::Copy);
    // Reading the value back shows whether the mode was accepted. If the source is multiband and
    // this block is still single-band, the copy ends here with its switch, crossover and
    // processors unchanged.
    if (modeProperty.value() != source.mode()) {
        if (reporter)
            reporter->informMultibandCompressorModeCanNotBeSetToMultiband();
        return;
    }
    // From here on the modes agree, so the crossover and processor values arrive in blocks that
    // already have the right roles.
    enabledProperty.setValue(source.enabled(), false, ValueChangeReason::Copy);
    if (m_crossover && source.copyablePassband())
        m_crossover->copy(*source.copyablePassband(), Kestrune::Core::PassbandCopyScope(true));
    for (std::size_t i = 0; i < m_processors.size(); ++i) {
        // The source may answer null for a position; that processor then keeps its own settings.
        if (const Kestrune::Core::ICopyableDynamicsProcessor* processor = source.processor(static_cast<quint8>(i)))
            m_processors[i]->copy(*processor);
    }
}

bool MultiBandDynamics::enabled() const
{
    return enabledProperty.value();
}

MultiBandDynamicsMode MultiBandDynamics::mode() const
{
    return modeProperty.value();
}

const Kestrune::Core::ICopyablePassband* MultiBandDynamics::copyablePassband() const
{
    return m_crossover;
}

const Kestrune::Core::ICopyableDynamicsProcessor* MultiBandDynamics::processor(quint8 index) const
{
    // Valid positions are 0 to 2; an index of 3 or more gives null instead of reading past the
    // array.
    return index < m_processors.size() ? m_processors[index] : nullptr;
}

Common::OscAddress MultiBandDynamics::address() const
{
    return m_address;
}

// Recall safety covers the crossover too, so the flag is passed on after the block's own.
void MultiBandDynamics::enableSafe(bool enabled)
{
    IMultiBandDynamics::enableSafe(enabled);
    if (m_crossover)
        m_crossover->enableSafe(enabled);
}

// The mode returns to single-band before the crossover and processors take their defaults, so
// these are applied in the single-band roles. All three processors are reset, including the two
// that have no role in that mode.
void MultiBandDynamics::setDefaults()
{
    IMultiBandDynamics::setDefaults();
    enabledProperty.setValue(false, false, ValueChangeReason::Defaults);
    modeProperty.setValue(MultiBandDynamicsMode::SingleBandCompressor, false, ValueChangeReason::Defaults);
    if (m_crossover)
        m_crossover->setDefaults();
    for (IControllableDynamicsProcessor* processor : m_processors)
        processor->setDefaults();
}

} // namespace KestruneCore
