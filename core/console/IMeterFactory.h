#pragma once

#include <memory>

namespace Common {
class OscAddress;
}

namespace KestruneCore {

class IMeter;
class IStereoMeter;
class ILcrMeter;

// Makes the meters of a model object from the object's engine address.
class IMeterFactory
{
public:
    virtual ~IMeterFactory() = default;

    virtual std::shared_ptr<IMeter> createMeter(const Common::OscAddress& address) = 0;
    virtual std::shared_ptr<IMeter> createLinearMeter(const Common::OscAddress& address) = 0;
    // The one shared meter that no reading ever reaches.
    virtual std::shared_ptr<IMeter> createDisabledMeter() = 0;
    virtual std::shared_ptr<IMeter> createInputMeter(const Common::OscAddress& address) = 0;
    virtual std::shared_ptr<IMeter> createOutputMeter(const Common::OscAddress& address) = 0;
    virtual std::shared_ptr<IStereoMeter> createStereoMeter(const Common::OscAddress& address) = 0;
    virtual std::shared_ptr<ILcrMeter> createLcrMeter(const Common::OscAddress& address) = 0;
};

} // namespace KestruneCore
