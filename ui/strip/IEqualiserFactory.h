/*
 * Turns a core equaliser into its interface object behind an abstract call, so implementations can
 * be exchanged.
 */
#pragma once

class QObject;

namespace KestruneCore {
class IEqualiser;
}

namespace UserInterface {

class Equaliser;

class IEqualiserFactory
{
public:
    virtual ~IEqualiserFactory() = default;

    virtual Equaliser* createEqualiserFor(KestruneCore::IEqualiser* equaliser, QObject* parent) = 0;
};

} // namespace UserInterface
