/*
 * Declares the factory that turns a core equaliser's bands into one list model, leaving the single
 * bands to the given IEqualiserBandFactory.
 */
#pragma once

#include "ui/strip/IEqualiserBandsFactory.h"

#include <QObject>

namespace UserInterface {

class IEqualiserBandFactory;

class EqualiserBandsFactory : public QObject, public IEqualiserBandsFactory
{
    Q_OBJECT

public:
    explicit EqualiserBandsFactory(IEqualiserBandFactory* bandFactory, QObject* parent = nullptr);

    EqualiserBands* createEqualiserBandsFor(KestruneCore::IEqualiser* equaliser, QObject* parent) override;

private:
    IEqualiserBandFactory* m_bandFactory;
};

} // namespace UserInterface
