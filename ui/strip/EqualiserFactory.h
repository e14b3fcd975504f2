/*
 * Declares the factory that joins a pass band, a band model and an output source into one
 * equaliser object, using three part factories it is given.
 */
#pragma once

#include "ui/strip/IEqualiserFactory.h"

#include <QObject>

namespace UserInterface {

class IAudioSourceFactory;
class IEqualiserBandsFactory;
class IPassbandFactory;

// QObject stands first among the bases, as moc requires.
class EqualiserFactory : public QObject, public IEqualiserFactory
{
    Q_OBJECT

public:
    EqualiserFactory(IPassbandFactory* passbandFactory, IEqualiserBandsFactory* bandsFactory,
                     IAudioSourceFactory* audioSourceFactory, QObject* parent = nullptr);

    Equaliser* createEqualiserFor(KestruneCore::IEqualiser* equaliser, QObject* parent) override;

private:
    IPassbandFactory* m_passbandFactory;
    IEqualiserBandsFactory* m_bandsFactory;
    IAudioSourceFactory* m_audioSourceFactory;
};

} // namespace UserInterface
