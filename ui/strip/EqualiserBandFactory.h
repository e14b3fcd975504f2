/*
 * Declares the factory that gives a core band its scene object and its gain reduction meter, the
 * meter made by the given IMeterFactory.
 */
#pragma once

#include "ui/strip/IEqualiserBandFactory.h"

#include <QObject>

namespace UserInterface {

class IMeterFactory;

class EqualiserBandFactory : public QObject, public IEqualiserBandFactory
{
    Q_OBJECT

public:
    explicit EqualiserBandFactory(IMeterFactory* meterFactory, QObject* parent = nullptr);

    EqualiserBand* createEqualiserBandFor(KestruneCore::IEqualiserBand* band, QObject* parent) override;

private:
    IMeterFactory* m_meterFactory;
};

} // namespace UserInterface
