/*
 * Interface for turning a core IValvora into a Valvora facade under the given parent.
 */
#pragma once

class QObject;

namespace KestruneCore {
class IValvora;
}

namespace UserInterface {

class Valvora;

class IValvoraFactory
{
public:
    virtual ~IValvoraFactory() = default;

    virtual Valvora* createValvoraFor(KestruneCore::IValvora* valvora, QObject* parent) = 0;
};

} // namespace UserInterface
