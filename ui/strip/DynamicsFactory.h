/*
 * Declares the factory for keyed and multiband dynamics facades, which delegates processors,
 * passbands, sockets and meters to four other factories.
 */
#pragma once

#include "ui/strip/IDynamicsFactory.h"

#include <QObject>

namespace UserInterface {

class IDynamicsProcessorFactory;
class IMeterFactory;
class IPassbandFactory;
class ISocketFactory;

class DynamicsFactory : public QObject, public IDynamicsFactory
{
    Q_OBJECT

public:
    DynamicsFactory(IDynamicsProcessorFactory* processorFactory, IPassbandFactory* passbandFactory,
                    ISocketFactory* socketFactory, IMeterFactory* meterFactory, QObject* parent = nullptr);

    KeyedDynamics* createKeyedDynamics(KestruneCore::IKeyedDynamics* dynamics, QObject* parent) override;
    MultiDynamics* createMultiDynamics(KestruneCore::IMultiBandDynamics* dynamics, QObject* parent) override;

private:
    // The four factories are plain pointers handed in by the creator; they are used on later
    // create calls, so they must outlive this object.
    IDynamicsProcessorFactory* m_processorFactory;
    IPassbandFactory* m_passbandFactory;
    ISocketFactory* m_socketFactory;
    IMeterFactory* m_meterFactory;
};

} // namespace UserInterface
