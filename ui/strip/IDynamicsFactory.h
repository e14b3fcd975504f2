/*
 * Makes the interface objects of the two kinds of core dynamics, keyed and multi-band; each kind
 * has its own method, as the results are different types.
 */
#pragma once

class QObject;

namespace KestruneCore {
class IKeyedDynamics;
class IMultiBandDynamics;
} // namespace KestruneCore

namespace UserInterface {

class KeyedDynamics;
class MultiDynamics;

class IDynamicsFactory
{
public:
    virtual ~IDynamicsFactory() = default;

    virtual KeyedDynamics* createKeyedDynamics(KestruneCore::IKeyedDynamics* dynamics, QObject* parent) = 0;
    virtual MultiDynamics* createMultiDynamics(KestruneCore::IMultiBandDynamics* dynamics, QObject* parent) = 0;
};

} // namespace UserInterface
