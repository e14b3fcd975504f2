/*
 * Makes the interface object of a single equaliser band; the factory for bands takes the whole
 * equaliser instead.
 */
#pragma once

class QObject;

namespace KestruneCore {
class IEqualiserBand;
}

namespace UserInterface {

class EqualiserBand;

class IEqualiserBandFactory
{
public:
    virtual ~IEqualiserBandFactory() = default;

    virtual EqualiserBand* createEqualiserBandFor(KestruneCore::IEqualiserBand* band, QObject* parent) = 0;
};

} // namespace UserInterface
