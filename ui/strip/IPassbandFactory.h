/*
 * Interface for turning a core passband into a Passband facade, created under the given parent.
 */
#pragma once

class QObject;

namespace KestruneCore {
class IPassband;
}

namespace UserInterface {

class Passband;

class IPassbandFactory
{
public:
    virtual ~IPassbandFactory() = default;

    virtual Passband* createPassbandFor(KestruneCore::IPassband* passband, QObject* parent) = 0;
};

} // namespace UserInterface
