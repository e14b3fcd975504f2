/*
 * Declares the factory for output facades, used through IOutputFactory, which draws on three other
 * factories for the parts.
 */
#pragma once

#include "ui/strip/IOutputFactory.h"

#include <QObject>

namespace UserInterface {

class IAudioSourceFactory;
class IMeterFactory;
class IPanFactory;

class OutputFactory : public QObject, public IOutputFactory
{
    Q_OBJECT

public:
    OutputFactory(IPanFactory* panFactory, IAudioSourceFactory* audioSourceFactory, IMeterFactory* meterFactory,
                  QObject* parent = nullptr);

    Output* createOutputFor(KestruneCore::IOutput* output, Kestrune::Core::IPanner* panner,
                            QObject* parent) override;

private:
    // The three factories are borrowed and not deleted here, so they must outlive the calls to
    // createOutputFor.
    IPanFactory* m_panFactory;
    IAudioSourceFactory* m_audioSourceFactory;
    IMeterFactory* m_meterFactory;
};

} // namespace UserInterface
