/*
 * Holds the parameters of one dynamics processor in banks, limits what is written and tells
 * observers about changes. A setter goes through its property to a property setter, which clamps
 * the value and calls writeParameter; getters read the bank that the current type selects. While
 * the console loads a snapshot, writes are collected in bank 0 and getters go on returning the
 * shown bank, until finalizeSnapshotLoad moves the differences over and announces them. Changing
 * the type switches banks without copying values, so each bank keeps its own settings. The type
 * and the staged flag are atomic because a recall writes from another thread.
 */
#include "core/processing/DynamicsProcessor.h"

#include "common/BatchedConnection.h"
#include "common/ClampToRange.h"
#include "core/console/IConsoleState.h"
#include "core/console/IMeter.h"
#include "core/processing/BlockLoadScope.h"

#include <iterator>

namespace KestruneCore {

using Kestrune::Common::BatchedConnection;
using Kestrune::Common::ValueChangeReason;

namespace {

// The two aliases differ in the third template argument alone; notifyChange is overloaded on them
// so that the copy and recall templates can treat float and int parameters alike.
template <typename T>
using DeltaProperty = Kestrune::Common::CustomSetGetProperty<T, Kestrune::Common::OnlyCustomSetGet, true, false>;
template <typename T>
using PlainProperty = Kestrune::Common::CustomSetGetProperty<T, Kestrune::Common::OnlyCustomSetGet, false, false>;

template <typename T>
void notifyChange(DeltaProperty<T>& property, const T& value, const T& delta, ValueChangeReason reason)
{
    property.notifyObservers(value, delta, reason);
}

// This kind of property takes no delta, so the computed one is dropped.
template <typename T>
void notifyChange(PlainProperty<T>& property, const T& value, const T&, ValueChangeReason reason)
{
    property.notifyObservers(value, reason);
}

// Ranges of the parameters, in dB, n:1 and seconds.
constexpr float MinGain = 0.0f;
constexpr float MaxGain = 40.0f;
// Range and threshold are zero or negative, so their minimum is the strongest setting and 0 dB the
// upper limit.
constexpr float MinRange = -90.0f;
constexpr float MaxRange = 0.0f;
constexpr float MinThreshold = -60.0f;
constexpr float MaxThreshold = 0.0f;
// 0 hard, 1 medium, 2 soft; 3 passes and is shown as soft.
constexpr int MinKnee = 0;
constexpr int MaxKnee = 3;
constexpr float MinRatio = 1.0f;
constexpr float MaxRatio = 50.0f;
// Attack runs from 0.5 ms to 100 ms, release from 5 ms to 5 s and hold from 2 ms to 2 s.
constexpr float MinAttack = 0.0005f;
constexpr float MaxAttack = 0.1f;
constexpr float MinRelease = 0.005f;
constexpr float MaxRelease = 5.0f;
constexpr float MinHold = 0.002f;
constexpr float MaxHold = 2.0f;

// Bank of each processor type from 1 on: multiband bands and gate share bank 1, the
// single-band compressor and ducker bank 2, de-esser and keyed compressor bank 3.
constexpr std::size_t TypeBanks[] = {1, 1, 1, 2, 3, 2, 1, 3};

// Range, threshold, ratio, attack, release and hold of one bank; gain and knee are 0 in
// every bank.
struct BankDefaults
{
    // The tables below are filled by position, so a change in the order of these members needs the
    // same change in both tables.
    float range;
    float threshold;
    float ratio;
    float attack;
    float release;
    float hold;
};

// Idle, gate, ducker, keyed compressor.
constexpr BankDefaults KeyedDefaults[DynamicsProcessor::BankCount] = {
    {-40.0f, -20.0f, 1.0f, 0.002f, 0.14f, 0.14f},
    {-40.0f, -20.0f, 1.0f, 0.002f, 0.14f, 0.14f},
    {-15.0f, -20.0f, 1.0f, 0.005f, 0.4f, 0.08f},
    {0.0f, -20.0f, 3.0f, 0.01f, 0.5f, 0.002f},
};

// Idle, multiband band (times depend on the processor number, see below), single-band
// compressor, de-esser.
constexpr BankDefaults MultiBandDefaults[DynamicsProcessor::BankCount] = {
    {0.0f, -20.0f, 3.0f, 0.01f, 0.5f, 0.002f},
    {0.0f, -20.0f, 2.0f, 0.025f, 0.4f, 0.002f},
    {0.0f, -20.0f, 3.0f, 0.01f, 0.5f, 0.002f},
    {0.0f, -25.0f, 3.0f, 0.005f, 0.1f, 0.002f},
};

// The one multiband bank whose default times depend on the processor number.
constexpr std::size_t MultiBandBandBank = 1;
// The low band (processor 0) reacts slowest, the high band (processor 2) fastest.
constexpr quint16 LowBandProcessor = 0;
// Processor 1, the middle band, has no constants of its own and keeps the table's 0.025 s attack
// and 0.4 s release.
constexpr quint16 HighBandProcessor = 2;
constexpr float LowBandAttack = 0.01f;
constexpr float LowBandRelease = 0.7f;
constexpr float HighBandAttack = 0.005f;
constexpr float HighBandRelease = 0.2f;

} // namespace

DynamicsProcessor::DynamicsProcessor(IConsoleState* consoleState, quint16 engineChannelId, quint16 channelNumber,
                                     ChannelType channelType, DynamicsType dynamicsType, quint16 processorNumber,
                                     const Common::OscAddress& address, std::shared_ptr<IMeter> meter,
                                     QObject* parent)
    : IControllableDynamicsProcessor(parent)
    , m_consoleState(consoleState)
    , m_engineChannelId(engineChannelId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
    , m_dynamicsType(dynamicsType)
    , m_processorNumber(processorNumber)
    , m_address(address)
    , m_meter(std::move(meter))
    , m_loadScope(blockLoadScope(channelType))
{
    // The type is still NoProcessor here. All banks are filled now, so whichever type the owner
    // sets later finds valid values in its bank.
    setDefaults();
    // A recall ends on its worker thread; the staged values are applied here, in the batch of
    // the recall's change notices and after them, so that the engine hears these last.
    if (m_consoleState)
        BatchedConnection::connect(m_consoleState, &IConsoleState::snapshotLoadEnds, this,
                                   &DynamicsProcessor::finalizeSnapshotLoad);
}

std::size_t DynamicsProcessor::bankOf(DynamicsProcessorType type)
{
    const auto value = static_cast<std::int32_t>(type);
    // Checked on the signed number before it is used as an index: 0, negative values and anything
    // above 8 give bank 0.
    if (value < 1 || value > static_cast<std::int32_t>(std::size(TypeBanks)))
        return 0;
    // Types count from 1 and the array from 0; type 4, for example, reads entry 3 and gets bank 2.
    return TypeBanks[value - 1];
}

quint16 DynamicsProcessor::engineChannelId() const
{
    return m_engineChannelId;
}

quint16 DynamicsProcessor::channelNumber() const
{
    return m_channelNumber;
}

ChannelType DynamicsProcessor::channelType() const
{
    return m_channelType;
}

DynamicsType DynamicsProcessor::dynamicsType() const
{
    return m_dynamicsType;
}

quint16 DynamicsProcessor::processorNumber() const
{
    return m_processorNumber;
}

void DynamicsProcessor::setEnabled(bool enabled)
{
    // Has no effect on the state while the type is NoProcessor, since the property setter refuses
    // the value.
    enabledProperty.setValue(enabled, forceUpdate(), ValueChangeReason::Direct);
}

void DynamicsProcessor::setListen(bool listen)
{
    // Listen is a plain flag outside the banks: it survives a type change and is not staged during
    // a recall. A forced update sends the signal even for an equal value.
    if (listen == m_listen && !forceUpdate())
        return;
    m_listen = listen;
    emit listenChanged(listen);
}

void DynamicsProcessor::setGain(float gain)
{
    // The value is handed on as given; limiting and the choice of bank happen in
    // gainPropertySetter. The other parameter setters work the same way.
    gainProperty.setValue(gain, forceUpdate(), ValueChangeReason::Direct);
}

void DynamicsProcessor::setRange(float range)
{
    rangeProperty.setValue(range, forceUpdate(), ValueChangeReason::Direct);
}

void DynamicsProcessor::setThreshold(float threshold)
{
    thresholdProperty.setValue(threshold, forceUpdate(), ValueChangeReason::Direct);
}

void DynamicsProcessor::setKnee(int knee)
{
    kneeProperty.setValue(knee, forceUpdate(), ValueChangeReason::Direct);
}

void DynamicsProcessor::setRatio(float ratio)
{
    ratioProperty.setValue(ratio, forceUpdate(), ValueChangeReason::Direct);
}

void DynamicsProcessor::setAttack(float attack)
{
    attackProperty.setValue(attack, forceUpdate(), ValueChangeReason::Direct);
}

void DynamicsProcessor::setRelease(float release)
{
    releaseProperty.setValue(release, forceUpdate(), ValueChangeReason::Direct);
}

void DynamicsProcessor::setHold(float hold)
{
    holdProperty.setValue(hold, forceUpdate(), ValueChangeReason::Direct);
}

std::weak_ptr<IMeter> DynamicsProcessor::meter() const
{
    // Callers get a weak pointer and must lock it before use; the processor keeps its own share of
    // the meter.
    return m_meter;
}

Kestrune::Core::DataLoadScope DynamicsProcessor::loadScope() const
{
    return m_loadScope;
}

void DynamicsProcessor::setDefaults()
{
    // When forced, the signal goes out even if listen was already off.
    if (m_listen || forceUpdate()) {
        m_listen = false;
        emit listenChanged(false);
    }
    // A keyed processor starts off; a multiband one is on whenever its owner's mode uses it
    // (with type 0 the write is ignored).
    const bool enabledDefault = m_dynamicsType != DynamicsType::Keyed;
    // The notice depends on the setter accepting the value, so an untyped processor announces
    // nothing here.
    if (enabledPropertyGetter() != enabledDefault && enabledPropertySetter(enabledDefault))
        enabledProperty.notifyObservers(enabledPropertyGetter(), ValueChangeReason::Direct);

    // Resets the hidden banks too, so a later type change does not bring back old settings. The
    // banks are written directly, and one round of notices for the shown bank follows.
    for (std::size_t bank = 0; bank < BankCount; ++bank)
        m_banks[bank] = defaultBank(bank);
    announceParameters();
}

DynamicsProcessor::Bank DynamicsProcessor::defaultBank(std::size_t bank) const
{
    // Both tables have one entry per bank, so the same index works for either kind.
    const BankDefaults& d = m_dynamicsType == DynamicsType::Keyed ? KeyedDefaults[bank] : MultiBandDefaults[bank];
    // The two literal zeros are gain and knee, which the tables leave out.
    Bank values{0.0f, d.range, d.threshold, 0, d.ratio, d.attack, d.release, d.hold};
    // In bank 1, processor 0 gets 0.01 s attack and 0.7 s release, processor 2 gets 0.005 s and
    // 0.2 s. Other banks are the same for all three bands.
    if (m_dynamicsType == DynamicsType::MultiBand && bank == MultiBandBandBank) {
        if (m_processorNumber == LowBandProcessor) {
            values.attack = LowBandAttack;
            values.release = LowBandRelease;
        } else if (m_processorNumber == HighBandProcessor) {
            values.attack = HighBandAttack;
            values.release = HighBandRelease;
        }
    }
    return values;
}

void DynamicsProcessor::copy(const Kestrune::Core::ICopyableDynamicsProcessor& source)
{
    // The cast makes both sides the same base type, so the addresses compare correctly; copying
    // onto itself does nothing.
    if (&source == static_cast<const Kestrune::Core::ICopyableDynamicsProcessor*>(this))
        return;
    if (source.listen() != m_listen || forceUpdate()) {
        m_listen = source.listen();
        emit listenChanged(m_listen);
    }
    // On a multiband target this stores the flag but cannot change what enabled() reports, as that
    // follows the type.
    if (source.enabled() != enabledPropertyGetter() && enabledPropertySetter(source.enabled()))
        enabledProperty.notifyObservers(enabledPropertyGetter(), ValueChangeReason::Copy);
    // Source values are what its getters show, and they land in this processor's shown bank. The
    // source's type and its other banks are not taken over.
    copyParameter(gainProperty, source.gain());
    copyParameter(rangeProperty, source.range());
    copyParameter(thresholdProperty, source.threshold());
    copyParameter(kneeProperty, source.knee());
    copyParameter(ratioProperty, source.ratio());
    copyParameter(attackProperty, source.attack());
    copyParameter(releaseProperty, source.release());
    copyParameter(holdProperty, source.hold());
}

template <typename Property, typename T>
void DynamicsProcessor::copyParameter(Property& property, const T& value)
{
    // Read before writing, as the delta is measured from it.
    const T old = property.accessor().get();
    if (value == old || !property.accessor().set(value))
        return;
    // Read back because the setter may have limited the value: gain 50 copied over 10 is stored as
    // 40 and announced with a delta of 30.
    const T now = property.accessor().get();
    notifyChange(property, now, static_cast<T>(now - old), ValueChangeReason::Copy);
}

DynamicsProcessorType DynamicsProcessor::type() const
{
    return m_type.load();
}

void DynamicsProcessor::setProcessorType(DynamicsProcessorType type)
{
    // A repeated type is ignored unless forced, which spares observers a full round of notices.
    if (type == m_type.load() && !forceUpdate())
        return;
    // Stored before any notice, so that observers reading back already see the new bank.
    m_type.store(type);
    emit processorTypeChanged(type);
    // Announced for NoProcessor as well, because losing the type turns enabled() off.
    enabledProperty.notifyObservers(enabledPropertyGetter(), ValueChangeReason::Refresh);
    // Without a type, bank 0 is shown, which is the staging area and not a setting worth
    // announcing.
    if (type != DynamicsProcessorType::NoProcessor)
        announceParameters();
}

void DynamicsProcessor::announceParameters()
{
    // The delta is 0 because a refresh restates a value and is not a step from an earlier one.
    gainProperty.notifyObservers(gainPropertyGetter(), 0.0f, ValueChangeReason::Refresh);
    rangeProperty.notifyObservers(rangePropertyGetter(), 0.0f, ValueChangeReason::Refresh);
    thresholdProperty.notifyObservers(thresholdPropertyGetter(), 0.0f, ValueChangeReason::Refresh);
    kneeProperty.notifyObservers(kneePropertyGetter(), ValueChangeReason::Refresh);
    ratioProperty.notifyObservers(ratioPropertyGetter(), 0.0f, ValueChangeReason::Refresh);
    attackProperty.notifyObservers(attackPropertyGetter(), 0.0f, ValueChangeReason::Refresh);
    releaseProperty.notifyObservers(releasePropertyGetter(), 0.0f, ValueChangeReason::Refresh);
    holdProperty.notifyObservers(holdPropertyGetter(), 0.0f, ValueChangeReason::Refresh);
}

bool DynamicsProcessor::enabledPropertySetter(const bool& enabled)
{
    // Refusing leaves m_enabled untouched, so a keyed processor that regains a type returns to its
    // earlier on or off state.
    if (m_type.load() == DynamicsProcessorType::NoProcessor)
        return false;
    m_enabled = enabled;
    return true;
}

// A multiband processor is on exactly while its owner's mode gives it a role.
bool DynamicsProcessor::enabledPropertyGetter() const
{
    // m_enabled counts for keyed processors alone; a multiband one reports the presence of a type.
    const bool typed = m_type.load() != DynamicsProcessorType::NoProcessor;
    if (m_dynamicsType == DynamicsType::MultiBand)
        return typed;
    return typed && m_enabled;
}

bool DynamicsProcessor::gainPropertySetter(const float& gain)
{
    // Limited before the comparison in writeParameter, so a value beyond the limit does not count
    // as a change when the limit is already stored.
    return writeParameter(&Bank::gain, Kestrune::Common::clampToRange(gain, MinGain, MaxGain));
}

float DynamicsProcessor::gainPropertyGetter() const
{
    return readParameter(&Bank::gain);
}

bool DynamicsProcessor::rangePropertySetter(const float& range)
{
    return writeParameter(&Bank::range, Kestrune::Common::clampToRange(range, MinRange, MaxRange));
}

float DynamicsProcessor::rangePropertyGetter() const
{
    return readParameter(&Bank::range);
}

bool DynamicsProcessor::thresholdPropertySetter(const float& threshold)
{
    // A threshold of -70 is stored as -60, and +5 as 0.
    return writeParameter(&Bank::threshold, Kestrune::Common::clampToRange(threshold, MinThreshold, MaxThreshold));
}

float DynamicsProcessor::thresholdPropertyGetter() const
{
    return readParameter(&Bank::threshold);
}

bool DynamicsProcessor::kneePropertySetter(const int& knee)
{
    // The knee is limited to whole codes from 0 to 3; 5 becomes 3.
    return writeParameter(&Bank::knee, Kestrune::Common::clampToRange(knee, MinKnee, MaxKnee));
}

int DynamicsProcessor::kneePropertyGetter() const
{
    return readParameter(&Bank::knee);
}

bool DynamicsProcessor::ratioPropertySetter(const float& ratio)
{
    return writeParameter(&Bank::ratio, Kestrune::Common::clampToRange(ratio, MinRatio, MaxRatio));
}

float DynamicsProcessor::ratioPropertyGetter() const
{
    return readParameter(&Bank::ratio);
}

bool DynamicsProcessor::attackPropertySetter(const float& attack)
{
    return writeParameter(&Bank::attack, Kestrune::Common::clampToRange(attack, MinAttack, MaxAttack));
}

float DynamicsProcessor::attackPropertyGetter() const
{
    return readParameter(&Bank::attack);
}

bool DynamicsProcessor::releasePropertySetter(const float& release)
{
    return writeParameter(&Bank::release, Kestrune::Common::clampToRange(release, MinRelease, MaxRelease));
}

float DynamicsProcessor::releasePropertyGetter() const
{
    return readParameter(&Bank::release);
}

bool DynamicsProcessor::holdPropertySetter(const float& hold)
{
    return writeParameter(&Bank::hold, Kestrune::Common::clampToRange(hold, MinHold, MaxHold));
}

float DynamicsProcessor::holdPropertyGetter() const
{
    return readParameter(&Bank::hold);
}

// During a recall the value lands in bank 0 while the shown bank stays as it was; the
// property then announces the unchanged value, and the recalled one follows at the end.
template <typename T>
bool DynamicsProcessor::writeParameter(T Bank::*member, const T& value)
{
    // The type is read on each write, so the value goes to the bank of the type at that moment.
    std::size_t bank = currentBank();
    if (m_consoleState && m_consoleState->snapshotLoading()) {
        // The copy must come first: it fills the whole of bank 0 and would overwrite a value
        // written before it.
        stage();
        bank = 0;
    }
    T& stored = m_banks[bank].*member;
    // In a recall the comparison is with the staged value, not the shown one. False tells the
    // caller that nothing changed.
    if (stored == value)
        return false;
    stored = value;
    return true;
}

template <typename T>
T DynamicsProcessor::readParameter(T Bank::*member) const
{
    // Has no case for a recall: with a type set, readers see the old values until the staged ones
    // are applied.
    return m_banks[currentBank()].*member;
}

void DynamicsProcessor::stage()
{
    // Quick way out without the lock, as this runs on each parameter write of a recall.
    if (m_staged.load())
        return;
    std::lock_guard<std::mutex> lock(m_stagingMutex);
    // Checked again under the lock, since another thread may have made the copy while this one
    // waited; a second copy would wipe values already staged.
    if (m_staged.load())
        return;
    // Starting from the shown values means a parameter that the recall does not write shows no
    // difference at the end, provided the type stays the same.
    m_banks[0] = m_banks[currentBank()];
    // Set after the copy, so a thread that sees the flag also finds bank 0 filled.
    m_staged.store(true);
}

void DynamicsProcessor::prepareForSnapshotLoad()
{
    // Staging early is enough on its own; the writes that follow find the flag set and skip the
    // copy.
    stage();
}

void DynamicsProcessor::finalizeSnapshotLoad()
{
    // Reads and clears the flag in one step, so the staged values are applied once and the next
    // recall takes a fresh copy. Nothing happens if nothing was staged.
    if (!m_staged.exchange(false))
        return;
    // Each parameter is compared and announced separately, so observers hear just of those that
    // differ.
    applyStaged(gainProperty, &Bank::gain);
    applyStaged(rangeProperty, &Bank::range);
    applyStaged(thresholdProperty, &Bank::threshold);
    applyStaged(kneeProperty, &Bank::knee);
    applyStaged(ratioProperty, &Bank::ratio);
    applyStaged(attackProperty, &Bank::attack);
    applyStaged(releaseProperty, &Bank::release);
    applyStaged(holdProperty, &Bank::hold);
}

// Written into the shown bank itself rather than through the setter: should another recall
// have marked the console as loading meanwhile, the setter would stage the value again over
// the staged ones still to apply. The staged values were limited when they were written.
// They are the recall's own values, announced as such: they reach the live record only, as
// every other recalled value does, and leave the snapshot's record and the gang as they are.
template <typename Property, typename T>
void DynamicsProcessor::applyStaged(Property& property, T Bank::*member)
{
    // The bank is looked up now, not when staging began, so a type set during the recall decides
    // where the values go. With type NoProcessor this is bank 0 itself, and no difference is
    // found.
    T& shown = m_banks[currentBank()].*member;
    const T old = shown;
    const T staged = m_banks[0].*member;
    if (staged == old)
        return;
    // Stored before the notice, so an observer that reads the getter gets the announced value.
    shown = staged;
    // With 5 dB shown and 12 dB staged, gain is announced as 12 with a delta of 7.
    notifyChange(property, staged, static_cast<T>(staged - old), ValueChangeReason::DataLoad);
}

bool DynamicsProcessor::listen() const
{
    return m_listen;
}

bool DynamicsProcessor::enabled() const
{
    // Gives the effective state, which for a missing type is off whatever was stored.
    return enabledPropertyGetter();
}

float DynamicsProcessor::gain() const
{
    // During a recall this is still the shown value, not the staged one; the same holds for the
    // getters below.
    return gainPropertyGetter();
}

float DynamicsProcessor::range() const
{
    return rangePropertyGetter();
}

float DynamicsProcessor::threshold() const
{
    return thresholdPropertyGetter();
}

int DynamicsProcessor::knee() const
{
    return kneePropertyGetter();
}

float DynamicsProcessor::ratio() const
{
    return ratioPropertyGetter();
}

float DynamicsProcessor::attack() const
{
    return attackPropertyGetter();
}

float DynamicsProcessor::release() const
{
    return releasePropertyGetter();
}

float DynamicsProcessor::hold() const
{
    return holdPropertyGetter();
}

Common::OscAddress DynamicsProcessor::address() const
{
    return m_address;
}

bool DynamicsProcessor::forceUpdate() const
{
    // Without a console state, updates are not forced.
    return m_consoleState && m_consoleState->forceUpdate();
}

std::size_t DynamicsProcessor::currentBank() const
{
    // Worked out from the atomic type on each call and not cached, so there is no second value to
    // keep in step with the type.
    return bankOf(m_type.load());
}

} // namespace KestruneCore
