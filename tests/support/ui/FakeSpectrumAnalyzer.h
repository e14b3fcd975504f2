#pragma once

#include "ui/strip/SpectrumAnalyzer.h"

#include "tests/support/ui/FakeMeter.h"

#include <QList>
#include <QSet>

// An analyser of a given number of band meters (32 on the console) whose values a test
// sets. A band can be made to have no meter, as a model whose meters are gone would answer.
class FakeSpectrumAnalyzer : public UserInterface::SpectrumAnalyzer
{
    Q_OBJECT

public:
    explicit FakeSpectrumAnalyzer(int bands = 32, QObject* parent = nullptr)
        : UserInterface::SpectrumAnalyzer(nullptr, makeMeters(bands), parent)
    {
        // The analyser owns its meters.
        for (int band = 0; band < bands; ++band) {
            auto* meter = static_cast<FakeMeter*>(UserInterface::SpectrumAnalyzer::itemAt(band));
            meter->setParent(this);
            m_meters << meter;
        }
    }

    UserInterface::IMeter* itemAt(int index) const override
    {
        return m_missing.contains(index) ? nullptr : UserInterface::SpectrumAnalyzer::itemAt(index);
    }

    void set(int band, int value) { m_meters.at(band)->set(value, value); }
    void setAll(int value)
    {
        for (FakeMeter* meter : m_meters)
            meter->set(value, value);
    }
    void removeMeter(int band) { m_missing.insert(band); }

private:
    static QList<UserInterface::IMeter*> makeMeters(int bands)
    {
        QList<UserInterface::IMeter*> meters;
        for (int i = 0; i < bands; ++i)
            meters << new FakeMeter;
        return meters;
    }

    QList<FakeMeter*> m_meters;
    QSet<int> m_missing;
};
