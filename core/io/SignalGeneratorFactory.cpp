/*
 * Creates the engine's oscillators from a fixed table, asking the local socket factory for one
 * socket per row. The returned list keeps the order of the table.
 */
#include "core/io/SignalGeneratorFactory.h"

#include "common/OscAddress.h"
#include "core/io/ILocalSocketFactory.h"
#include "core/io/SignalGeneratorType.h"

#include <QString>

#include <array>
#include <utility>

namespace Kestrune::Core {

namespace {

struct Oscillator
{
    // The enumerator's number is not the engine id: Tone1kHz is 4 as a type but 5 in the engine.
    SignalGeneratorType type;
    quint16 engineId;
    quint16 socketNumber;
};

// The engine numbers its oscillators with gaps; the number shown is the engine id + 1.
constexpr std::array<Oscillator, 7> Oscillators{{
    {SignalGeneratorType::PinkNoise, 0, 1},
    {SignalGeneratorType::WhiteNoise, 1, 2},
    {SignalGeneratorType::Tone100Hz, 2, 3},
    {SignalGeneratorType::Tone500Hz, 4, 5},
    {SignalGeneratorType::Tone1kHz, 5, 6},
    {SignalGeneratorType::Tone10kHz, 7, 8},
    {SignalGeneratorType::Tone, 8, 9},
}};

const QString OscillatorBaseAddress = QStringLiteral("/io/oscillator/input/");
// The placeholder takes the engine id, not the socket number, so the 500 Hz tone becomes
// "4/signal" although its socket number is 5.
const QString OscillatorName = QStringLiteral("%1/signal");

} // namespace

SignalGeneratorFactory::SignalGeneratorFactory(std::shared_ptr<ILocalSocketFactory> localSocketFactory)
    : m_localSocketFactory(std::move(localSocketFactory))
{
}

// Needs the factory given at construction to be non-null. Nothing is cached, so each call asks the
// factory for a full set again.
std::vector<std::shared_ptr<KestruneCore::ISenderSocket>> SignalGeneratorFactory::createSignalGenerators()
{
    const ::Common::OscAddress base(OscillatorBaseAddress);
    std::vector<std::shared_ptr<KestruneCore::ISenderSocket>> oscillators;
    oscillators.reserve(Oscillators.size());
    for (const Oscillator& oscillator : Oscillators) {
        const ::Common::OscAddress address(base, OscillatorName.arg(oscillator.engineId));
        oscillators.push_back(m_localSocketFactory->createSignalGeneratorSocket(
            oscillator.type, oscillator.engineId, oscillator.socketNumber, address));
    }
    return oscillators;
}

} // namespace Kestrune::Core
