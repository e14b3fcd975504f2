/*
 * Chooses which of two exo slots serves the automixer and forwards the mixer settings to that
 * slot's scanner. Scanners are registered per slot and looked up under a mutex. A change of card
 * or port type leads to onExoDeviceChanged, which chooses again, announces the result and sends
 * the floors and enables to the chosen scanner. Later changes go straight to the current scanner,
 * and this class forwards nothing while no device is in use.
 */
#include "core/processing/Automixer.h"

#include "core/io/ExoCard.h"
#include "core/io/ExoPortSignals.h"
#include "core/io/IExoPort.h"
#include "core/io/IExoPortScanner.h"

namespace Kestrune::Core {

using Kestrune::Common::ValueChangeReason;

namespace {

// The card library's type code of the automixer card.
constexpr quint8 AmmCardType = 33;

IExoPort* exoPortOf(const std::shared_ptr<IExoPortScanner>& scanner)
{
    // The cast gives null both for a missing port and for a port of another kind, so callers need
    // a single null check.
    return scanner ? dynamic_cast<IExoPort*>(scanner->portToScan()) : nullptr;
}

bool holdsAmmCard(const IExoPort& port)
{
    return port.card() && port.card()->connectedCard() == AmmCardType;
}

// The slot's automixer card is in place and its port follows it.
bool slotQualifies(const std::shared_ptr<IExoPortScanner>& scanner)
{
    // With the automixer card fitted, the port's device type decides between this test and
    // slotWaitsForConform, so one slot cannot pass both. With any other card it passes neither.
    const IExoPort* port = exoPortOf(scanner);
    return port && holdsAmmCard(*port) && port->portDeviceType() == PortDeviceType::Automixer;
}

// The slot's automixer card is in place but its port is not conformed to it yet.
bool slotWaitsForConform(const std::shared_ptr<IExoPortScanner>& scanner)
{
    const IExoPort* port = exoPortOf(scanner);
    return port && holdsAmmCard(*port) && port->portDeviceType() != PortDeviceType::Automixer;
}

} // namespace

Automixer::Automixer(KestruneCore::IConsoleState* consoleState)
    : IAutomixer(consoleState)
{
    // The scanners queue these to the engine thread.
    qRegisterMetaType<AutomixerMode>("Kestrune::Core::AutomixerMode");
    qRegisterMetaType<MixerType>("Kestrune::Core::MixerType");
    qRegisterMetaType<AutomixerDevice>("Kestrune::Core::AutomixerDevice");

    // The object listens to its own change signals, so forwarding to the card hangs on the signal
    // and not on a particular setter.
    connect(this, &IAutomixer::mixerAFloorChanged, this, &Automixer::onMixerAFloorChanged);
    connect(this, &IAutomixer::mixerBFloorChanged, this, &Automixer::onMixerBFloorChanged);
    connect(this, &IAutomixer::mixerAEnabledChanged, this, &Automixer::onMixerAEnabledChanged);
    connect(this, &IAutomixer::mixerBEnabledChanged, this, &Automixer::onMixerBEnabledChanged);
}

Automixer::~Automixer() = default;

AutomixerDevice Automixer::automixerDevice() const
{
    return m_automixerDevice.load();
}

AutomixerDevice Automixer::automixerDeviceToConform() const
{
    // While a device is in use no slot is offered for conforming. With Exo2 in use and an
    // unconformed card in the first slot, the answer is still None.
    if (m_automixerDevice.load() != AutomixerDevice::None)
        return AutomixerDevice::None;
    if (slotWaitsForConform(exoPortScannerFor(AutomixerDevice::Exo1)))
        return AutomixerDevice::Exo1;
    if (slotWaitsForConform(exoPortScannerFor(AutomixerDevice::Exo2)))
        return AutomixerDevice::Exo2;
    return AutomixerDevice::None;
}

void Automixer::notifyResetMixerWeightToDefault(MixerType mixer)
{
    emit resetMemberWeightForMixer(mixer);
}

void Automixer::notifyResetAllMixerWeightsToDefault()
{
    emit resetAllMemberWeights();
}

void Automixer::conformAutomixerCard()
{
    // With nothing to conform the device is None, its scanner is null and the call does nothing.
    if (const auto scanner = exoPortScannerFor(automixerDeviceToConform()))
        scanner->conformToHardware();
}

void Automixer::setAutomixerMemberMode(unsigned short memberNumber, AutomixerMode mode)
{
    // The mode is not kept here, so without a current scanner the call has no effect.
    if (const auto scanner = currentExoPortScanner())
        scanner->setAutomixerMemberMode(memberNumber, mode);
}

void Automixer::setAutomixerMemberWeight(unsigned short memberNumber, float weight)
{
    if (const auto scanner = currentExoPortScanner())
        scanner->setAutomixerMemberWeight(memberNumber, weight);
}

void Automixer::registerExoPortScanner(const std::shared_ptr<IExoPortScanner>& scanner)
{
    IExoPort* port = exoPortOf(scanner);
    if (!port)
        return;
    {
        // The lock covers only the pointer store and ends before the connects. exoPortScannerFor
        // takes the same mutex, so it must not be called inside this block.
        std::lock_guard<std::mutex> lock(m_scannerMutex);
        // Any slot number other than FirstSlot counts as the second slot. A later registration for
        // a slot replaces the earlier scanner.
        if (port->exoSlotNumber() != ExoSlotNumber::FirstSlot)
            m_secondExoPortScanner = scanner;
        else
            m_firstExoPortScanner = scanner;
    }
    // A slot qualifies by its port type and its connected card, so a change of either has to
    // trigger the choice again.
    connect(port->portSignals(), &ExoPortSignals::portDeviceTypeChanged, this, &Automixer::onExoDeviceChanged);
    if (port->card())
        connect(port->card(), &ExoCard::connectedCardChanged, this, &Automixer::onExoDeviceChanged);
}

void Automixer::setDefaults()
{
    IAutomixer::setDefaults();
    mixerAEnabled.setValue(false, false, ValueChangeReason::Defaults);
    mixerBEnabled.setValue(false, false, ValueChangeReason::Defaults);
    mixerAFloor.setValue(Limits::Automixer::Floor::Default, false, ValueChangeReason::Defaults);
    mixerBFloor.setValue(Limits::Automixer::Floor::Default, false, ValueChangeReason::Defaults);
}

void Automixer::onExoDeviceChanged()
{
    const AutomixerDevice current = m_automixerDevice.load();
    // A device in use is kept as long as its slot qualifies, without a new announcement. With Exo2
    // in use, a card that becomes ready in the first slot does not take over.
    if (current != AutomixerDevice::None && slotQualifies(exoPortScannerFor(current)))
        return;

    // The first slot wins when both qualify. If neither does, None is stored and announced as
    // well.
    AutomixerDevice next = AutomixerDevice::None;
    if (slotQualifies(exoPortScannerFor(AutomixerDevice::Exo1)))
        next = AutomixerDevice::Exo1;
    else if (slotQualifies(exoPortScannerFor(AutomixerDevice::Exo2)))
        next = AutomixerDevice::Exo2;

    // Stored and announced also when unchanged: the input channels resend their
    // membership and weight on every announcement.
    m_automixerDevice.store(next);
    // Emitted after the store, so a directly connected slot that asks for the device gets the new
    // one.
    emit automixerDeviceChanged();
    emit automixerDeviceToConformChanged();

    // Changes made while no device was in use reached no scanner, so all four values are sent
    // here. The floors go first, so a mixer is sent its floor before it is enabled. For None the
    // scanner is null and nothing is sent.
    if (const auto scanner = exoPortScannerFor(next)) {
        scanner->setAutomixerFloor(MixerType::A, mixerAFloor.value());
        scanner->setAutomixerFloor(MixerType::B, mixerBFloor.value());
        scanner->setAutomixerEnabled(MixerType::A, mixerAEnabled.value());
        scanner->setAutomixerEnabled(MixerType::B, mixerBEnabled.value());
    }
}

void Automixer::onMixerAFloorChanged(float floor)
{
    if (const auto scanner = currentExoPortScanner())
        scanner->setAutomixerFloor(MixerType::A, floor);
}

void Automixer::onMixerBFloorChanged(float floor)
{
    if (const auto scanner = currentExoPortScanner())
        scanner->setAutomixerFloor(MixerType::B, floor);
}

void Automixer::onMixerAEnabledChanged(bool enabled)
{
    if (const auto scanner = currentExoPortScanner())
        scanner->setAutomixerEnabled(MixerType::A, enabled);
}

void Automixer::onMixerBEnabledChanged(bool enabled)
{
    if (const auto scanner = currentExoPortScanner())
        scanner->setAutomixerEnabled(MixerType::B, enabled);
}

std::shared_ptr<IExoPortScanner> Automixer::exoPortScannerFor(AutomixerDevice device) const
{
    // The returned shared_ptr is copied under the lock, so the caller's scanner stays alive even
    // if a registration replaces it meanwhile.
    std::lock_guard<std::mutex> lock(m_scannerMutex);
    switch (device) {
    case AutomixerDevice::Exo1:
        return m_firstExoPortScanner;
    case AutomixerDevice::Exo2:
        return m_secondExoPortScanner;
    case AutomixerDevice::None:
        break;
    }
    return nullptr;
}

std::shared_ptr<IExoPortScanner> Automixer::currentExoPortScanner() const
{
    // Null while no device is in use, which is why each caller tests the result.
    return exoPortScannerFor(m_automixerDevice.load());
}

} // namespace Kestrune::Core
