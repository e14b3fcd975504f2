/*
 * Creates meter facades: a plain one for a single core meter, or a combined one whose channels are
 * plain facades built by the first overload.
 */
#include "ui/strip/MeterFactory.h"

#include "core/console/ILcrMeter.h"
#include "core/console/IMeter.h"
#include "ui/strip/LcrMeter.h"
#include "ui/strip/Meter.h"

namespace UserInterface {

MeterFactory::MeterFactory(QObject* parent)
    : QObject(parent)
{
}

Meter* MeterFactory::createMeter(const std::weak_ptr<KestruneCore::IMeter>& target, QObject* parent)
{
    return new Meter(target, parent);
}

IMeter* MeterFactory::createMeter(const std::weak_ptr<KestruneCore::IStereoMeter>& target, QObject* parent)
{
    const auto stereo = target.lock();
    // An expired stereo meter gives null, while the single-meter overload still builds a facade,
    // which then reads 0.
    if (!stereo)
        return nullptr;
    // Tested before the plain stereo case, which would accept an LCR meter too and drop its center
    // channel.
    if (const auto* lcr = dynamic_cast<const KestruneCore::ILcrMeter*>(stereo.get())) {
        IMeter* left = createMeter(std::weak_ptr<KestruneCore::IMeter>(lcr->leftMeter()), parent);
        IMeter* right = createMeter(std::weak_ptr<KestruneCore::IMeter>(lcr->rightMeter()), parent);
        IMeter* center = createMeter(std::weak_ptr<KestruneCore::IMeter>(lcr->centerMeter()), parent);
        return new LcrMeter(left, right, center, parent);
    }
    IMeter* left = createMeter(std::weak_ptr<KestruneCore::IMeter>(stereo->leftMeter()), parent);
    IMeter* right = createMeter(std::weak_ptr<KestruneCore::IMeter>(stereo->rightMeter()), parent);
    return new StereoMeter(left, right, parent);
}

} // namespace UserInterface
