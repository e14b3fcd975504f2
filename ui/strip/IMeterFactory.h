#pragma once

#include <memory>

class QObject;

namespace KestruneCore {
class IMeter;
class IStereoMeter;
} // namespace KestruneCore

namespace UserInterface {

class IMeter;
class Meter;

// The only way block facades obtain their meters.
class IMeterFactory
{
public:
    virtual ~IMeterFactory() = default;

    // An empty target gives a meter that shows nothing.
    virtual Meter* createMeter(const std::weak_ptr<KestruneCore::IMeter>& target, QObject* parent) = 0;
    // An LCR meter for a core LCR meter, a stereo meter otherwise; null for an expired
    // target.
    virtual IMeter* createMeter(const std::weak_ptr<KestruneCore::IStereoMeter>& target, QObject* parent) = 0;
};

} // namespace UserInterface
