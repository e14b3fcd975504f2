#pragma once

#include "core/console/HardwarePlatform.h"
#include "core/console/IMeterFactory.h"

#include <QString>

#include <atomic>
#include <mutex>

namespace Kestrune::Core {
class IMeterStore;
}

namespace KestruneCore {

// The engine reports each reading under Qt's qHash (seed 0) of the meter's address text and
// rebuilds that text on its own side, so the text made here is part of the engine protocol.
class MeterFactory : public IMeterFactory
{
public:
    static const QString MeterWord;
    static const QString InputMeterWord;
    static const QString OutputMeterWord;
    static const QString LeftMeterWord;
    static const QString RightMeterWord;
    static const QString CenterMeterWord;

    MeterFactory(std::shared_ptr<Kestrune::Core::IMeterStore> meterStore, Kestrune::Core::HardwarePlatform platform);

    std::shared_ptr<IMeter> createMeter(const Common::OscAddress& address) override;
    std::shared_ptr<IMeter> createLinearMeter(const Common::OscAddress& address) override;
    std::shared_ptr<IMeter> createDisabledMeter() override;
    std::shared_ptr<IMeter> createInputMeter(const Common::OscAddress& address) override;
    std::shared_ptr<IMeter> createOutputMeter(const Common::OscAddress& address) override;
    std::shared_ptr<IStereoMeter> createStereoMeter(const Common::OscAddress& address) override;
    std::shared_ptr<ILcrMeter> createLcrMeter(const Common::OscAddress& address) override;

    // Every meter is made here: the meter's address is the owner's address without the words
    // "signal" and "source", joined with the meter word; it is registered under its hash.
    std::shared_ptr<IMeter> createMeter(const Common::OscAddress& address, const QString& word, bool linear);

private:
    std::shared_ptr<Kestrune::Core::IMeterStore> m_meterStore;
    const Kestrune::Core::HardwarePlatform m_platform;
    std::mutex m_disabledMeterMutex;
    std::shared_ptr<IMeter> m_disabledMeter;
    std::atomic<quint64> m_nextId{1};
};

} // namespace KestruneCore
