#include "ui/strip/InputFactory.h"

#include "core/console/IStereoMeter.h"
#include "core/processing/IInput.h"
#include "ui/strip/IMeterFactory.h"
#include "ui/strip/Input.h"

namespace UserInterface {

InputFactory::InputFactory(IAudioReceiverFactory* audioReceiverFactory, IMeterFactory* meterFactory,
                           QObject* parent)
    : QObject(parent)
    , m_audioReceiverFactory(audioReceiverFactory)
    , m_meterFactory(meterFactory)
{
}

Input* InputFactory::createInputFor(KestruneCore::IInput* input, QObject* parent)
{
    auto* meter = qobject_cast<StereoMeter*>(
        m_meterFactory->createMeter(std::weak_ptr<KestruneCore::IStereoMeter>(input->meter()), parent));
    auto* facade = new Input(input, meter, parent);

    using Core = KestruneCore::IInput;
    connect(input, &Core::trimChanged, facade, &Input::trimChanged);
    connect(input, &Core::gainTrackingEnabledChanged, facade, &Input::gainTrackingEnabledChanged);
    connect(input, &Core::delayChanged, facade, &Input::delayChanged);
    connect(input, &Core::delayEnabledChanged, facade, &Input::delayEnabledChanged);
    connect(input, &Core::balanceChanged, facade, &Input::balanceChanged);
    connect(input, &Core::widthChanged, facade, &Input::widthChanged);
    connect(input, &Core::polarityChanged, facade, &Input::polarityChanged);
    connect(input, &KestruneCore::CoreObject::safeEnabledChanged, facade, &Input::safeEnabledChanged);
    return facade;
}

} // namespace UserInterface
