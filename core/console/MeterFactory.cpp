/*
 * Creates meters and registers them under a hash of their address text, so that a reading arriving
 * under that hash finds its meter. The single-meter creators differ just in the meter word and the
 * linear flag they pass to the three-argument createMeter, while stereo and LCR meters are put
 * together from two or three meters registered separately. The disabled meter stays outside this
 * path: it is one shared object that is never registered.
 */
#include "core/console/MeterFactory.h"

#include "common/OscAddress.h"
#include "core/console/DesktopMeter.h"
#include "core/console/IMeterStore.h"
#include "core/console/LcrMeter.h"
#include "core/console/LinearMeter.h"
#include "core/console/StereoMeter.h"

#include <QHash>

namespace KestruneCore {

namespace {

const QString SignalWord = QStringLiteral("signal");
const QString SourceWord = QStringLiteral("source");
constexpr quint64 DisabledMeterId = 0;

// Readings arrive in the engine thread; the meter goes only once pending deliveries are done.
void deleteMeterLater(IMeter* meter)
{
    meter->deleteLater();
}

} // namespace

const QString MeterFactory::MeterWord = QStringLiteral("meter");
const QString MeterFactory::InputMeterWord = QStringLiteral("inputmeter");
const QString MeterFactory::OutputMeterWord = QStringLiteral("outputmeter");
const QString MeterFactory::LeftMeterWord = QStringLiteral("leftmeter");
const QString MeterFactory::RightMeterWord = QStringLiteral("rightmeter");
const QString MeterFactory::CenterMeterWord = QStringLiteral("centermeter");

MeterFactory::MeterFactory(std::shared_ptr<Kestrune::Core::IMeterStore> meterStore,
                           Kestrune::Core::HardwarePlatform platform)
    : m_meterStore(std::move(meterStore))
    , m_platform(platform)
{
}

std::shared_ptr<IMeter> MeterFactory::createMeter(const Common::OscAddress& address)
{
    return createMeter(address, MeterWord, false);
}

std::shared_ptr<IMeter> MeterFactory::createLinearMeter(const Common::OscAddress& address)
{
    return createMeter(address, MeterWord, true);
}

// Made on first use under the mutex, so that concurrent first calls get the same object. Its id 0
// stays apart from the running ids, which start at 1.
std::shared_ptr<IMeter> MeterFactory::createDisabledMeter()
{
    std::lock_guard<std::mutex> lock(m_disabledMeterMutex);
    if (!m_disabledMeter)
        m_disabledMeter = std::make_shared<Meter>(DisabledMeterId);
    return m_disabledMeter;
}

std::shared_ptr<IMeter> MeterFactory::createInputMeter(const Common::OscAddress& address)
{
    return createMeter(address, InputMeterWord, false);
}

std::shared_ptr<IMeter> MeterFactory::createOutputMeter(const Common::OscAddress& address)
{
    return createMeter(address, OutputMeterWord, false);
}

std::shared_ptr<IStereoMeter> MeterFactory::createStereoMeter(const Common::OscAddress& address)
{
    auto left = createMeter(address, LeftMeterWord, false);
    auto right = createMeter(address, RightMeterWord, false);
    return std::make_shared<StereoMeter>(std::move(left), std::move(right));
}

std::shared_ptr<ILcrMeter> MeterFactory::createLcrMeter(const Common::OscAddress& address)
{
    auto left = createMeter(address, LeftMeterWord, false);
    auto right = createMeter(address, RightMeterWord, false);
    auto center = createMeter(address, CenterMeterWord, false);
    return std::make_shared<LcrMeter>(std::move(left), std::move(right), std::move(center));
}

std::shared_ptr<IMeter> MeterFactory::createMeter(const Common::OscAddress& address, const QString& word, bool linear)
{
    QString ownerText = address.address();
    // Both words are cut wherever they occur in the text, not just at its end: "/channel/3/signal"
    // becomes "/channel/3/" before the meter word is joined on.
    ownerText.remove(SignalWord, Qt::CaseSensitive);
    ownerText.remove(SourceWord, Qt::CaseSensitive);

    // The atomic increment keeps ids distinct when meters are created from several threads.
    const quint64 id = m_nextId.fetch_add(1);
    const QString meterAddress = Common::OscAddress(ownerText, word).address();

    std::shared_ptr<IMeter> meter;
    // Off the console platform the linear flag has no effect.
    if (m_platform != Kestrune::Core::HardwarePlatform::Console)
        meter.reset(new Kestrune::Core::DesktopMeter(id), deleteMeterLater);
    else if (linear)
        meter.reset(new LinearMeter(id), deleteMeterLater);
    else
        meter.reset(new Meter(id), deleteMeterLater);

    // MeterStore keeps a weak pointer, so the caller's pointer keeps the meter alive. A second
    // meter for the same address replaces the first in the table.
    m_meterStore->registerMeter(qHash(meterAddress, 0), meter);
    return meter;
}

} // namespace KestruneCore
