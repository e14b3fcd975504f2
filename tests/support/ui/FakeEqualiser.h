#pragma once

#include "tests/support/ui/FakeEqualiserBand.h"
#include "tests/support/ui/FakePassband.h"
#include "ui/strip/Equaliser.h"
#include "ui/strip/EqualiserBands.h"

#include <QList>

// An equaliser facade without a core block over fake bands and a fake pass band, which it
// owns. Both filters start on, at frequencies that reach no column of a graph (2 Hz and
// 200 kHz), so that only the bands shape the curves until a test moves the filters.
class FakeEqualiser : public UserInterface::Equaliser
{
    Q_OBJECT

public:
    static constexpr float SilentHighPass = 2.0f;
    static constexpr float SilentLowPass = 200000.0f;

    explicit FakeEqualiser(int bandCount = 0, QObject* parent = nullptr)
        : FakeEqualiser(makeBands(bandCount), parent)
    {
    }

    bool enabled() const override { return true; }

    FakeEqualiserBand* band(int index) const { return m_bands.at(index); }
    FakePassband* fakePassband() const { return static_cast<FakePassband*>(passband()); }

private:
    FakeEqualiser(const QList<FakeEqualiserBand*>& bands, QObject* parent)
        : UserInterface::Equaliser(nullptr, new FakePassband(SilentHighPass, SilentLowPass),
                                   new UserInterface::EqualiserBands(facades(bands)), nullptr, parent)
        , m_bands(bands)
    {
        passband()->setParent(this);
        this->bands()->setParent(this);
        for (FakeEqualiserBand* band : bands)
            band->setParent(this);
    }

    // Flat bells at 1 kHz until a test shapes them.
    static QList<FakeEqualiserBand*> makeBands(int count)
    {
        QList<FakeEqualiserBand*> bands;
        for (int i = 0; i < count; ++i)
            bands << new FakeEqualiserBand(UserInterface::EqualiserBand::BellCurve, 1000, 0.0, 0.71);
        return bands;
    }

    static QList<UserInterface::EqualiserBand*> facades(const QList<FakeEqualiserBand*>& bands)
    {
        QList<UserInterface::EqualiserBand*> list;
        for (FakeEqualiserBand* band : bands)
            list << band;
        return list;
    }

    QList<FakeEqualiserBand*> m_bands;
};
