/*
 * Makes one interface object for the bands of an equaliser, taking the equaliser and not a band
 * list.
 */
#pragma once

class QObject;

namespace KestruneCore {
class IEqualiser;
}

namespace UserInterface {

class EqualiserBands;

class IEqualiserBandsFactory
{
public:
    virtual ~IEqualiserBandsFactory() = default;

    virtual EqualiserBands* createEqualiserBandsFor(KestruneCore::IEqualiser* equaliser, QObject* parent) = 0;
};

} // namespace UserInterface
