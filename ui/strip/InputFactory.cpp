/*
 * Builds the facade for a core input stage: first its meter, then the Input that holds it, then
 * the links that pass core change signals on. Without those links a property binding would not
 * refresh, because the facade's setters emit nothing. Meter and facade are handed the same parent.
 */
#include "ui/strip/InputFactory.h"

#include "common/BatchedConnection.h"
#include "core/console/IStereoMeter.h"
#include "core/processing/IInput.h"
#include "ui/strip/IMeterFactory.h"
#include "ui/strip/Input.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

InputFactory::InputFactory(IAudioReceiverFactory* audioReceiverFactory, IMeterFactory* meterFactory,
                           QObject* parent)
    : QObject(parent)
    , m_audioReceiverFactory(audioReceiverFactory)
    , m_meterFactory(meterFactory)
{
}

Input* InputFactory::createInputFor(KestruneCore::IInput* input, QObject* parent)
{
    // The cast yields null when the factory returns null or a meter that is not a StereoMeter; an
    // LcrMeter passes, as it derives from StereoMeter.
    auto* meter = qobject_cast<StereoMeter*>(
        m_meterFactory->createMeter(std::weak_ptr<KestruneCore::IStereoMeter>(input->meter()), parent));
    auto* facade = new Input(input, meter, parent);

    using Core = KestruneCore::IInput;
    BatchedConnection::connect(input, &Core::trimChanged, facade, &Input::trimChanged);
    BatchedConnection::connect(input, &Core::gainTrackingEnabledChanged, facade, &Input::gainTrackingEnabledChanged);
    BatchedConnection::connect(input, &Core::delayChanged, facade, &Input::delayChanged);
    BatchedConnection::connect(input, &Core::delayEnabledChanged, facade, &Input::delayEnabledChanged);
    BatchedConnection::connect(input, &Core::balanceChanged, facade, &Input::balanceChanged);
    BatchedConnection::connect(input, &Core::widthChanged, facade, &Input::widthChanged);
    BatchedConnection::connect(input, &Core::polarityChanged, facade, &Input::polarityChanged);
    BatchedConnection::connect(input, &KestruneCore::CoreObject::safeEnabledChanged, facade,
                               &Input::safeEnabledChanged);
    return facade;
}

} // namespace UserInterface
