/*
 * Declares the factory that wraps a core input stage in an Input facade, with the meter taken from
 * the injected meter factory.
 */
#pragma once

#include "ui/strip/IInputFactory.h"

#include <QObject>

namespace UserInterface {

class IAudioReceiverFactory;
class IMeterFactory;

class InputFactory : public QObject, public IInputFactory
{
    Q_OBJECT

public:
    InputFactory(IAudioReceiverFactory* audioReceiverFactory, IMeterFactory* meterFactory,
                 QObject* parent = nullptr);

    Input* createInputFor(KestruneCore::IInput* input, QObject* parent) override;

private:
    IAudioReceiverFactory* m_audioReceiverFactory;
    // Not owned; must outlive the calls to createInputFor.
    IMeterFactory* m_meterFactory;
};

} // namespace UserInterface
