/*
 * Declares the factory that pairs each core dynamics processor with a facade and a meter.
 */
#pragma once

#include "ui/strip/IDynamicsProcessorFactory.h"

#include <QObject>

namespace UserInterface {

class IMeterFactory;

class DynamicsProcessorFactory : public QObject, public IDynamicsProcessorFactory
{
    Q_OBJECT

public:
    explicit DynamicsProcessorFactory(IMeterFactory* meterFactory, QObject* parent = nullptr);

    DynamicsProcessor* createProcessorFor(KestruneCore::IDynamicsProcessor* processor, QObject* parent) override;

private:
    // Kept for later createProcessorFor calls, so it must outlive this factory.
    IMeterFactory* m_meterFactory;
};

} // namespace UserInterface
