/*
 * Builds real core analysers with chosen band levels and checks what the interface shows of them.
 * The band list is a model whose rows are meter facades, and its source property routes a sender
 * to the core analyser's input socket. The last test puts one or two such lists behind a merged
 * model that reports plain levels.
 */
#include "core/console/SpectrumAnalyzer.h"
#include "core/console/Meter.h"
#include "tests/support/ui/ModelChecker.h"
#include "tests/ui/io/SocketFacadeFixture.h"
#include "ui/strip/RtaSpectrumAnalyserModel.h"
#include "ui/strip/SpectrumAnalyzer.h"
#include "ui/strip/SpectrumAnalyzerFactory.h"

#include <QSignalSpy>

#include <vector>

using UserInterface::IMeter;
using UserInterface::SpectrumAnalyzer;

namespace {

class SpectrumAnalyzerTest : public SocketFacadeFixture
{
protected:
    // A real core analyser with the given band levels and a real internal input socket.
    KestruneCore::SpectrumAnalyzer* coreAnalyzer(const std::vector<quint8>& levels)
    {
        QList<std::shared_ptr<KestruneCore::IMeter>> bands;
        for (quint8 level : levels) {
            // Both counters live in the fixture and only rise, so several analysers in one test
            // get distinct meter and socket numbers: meters from 501, sockets from 101. Value and
            // peak are set to the same level.
            auto meter = std::make_shared<KestruneCore::Meter>(++m_meterId);
            meter->setValueAndPeak(level, level);
            bands << meter;
        }
        return new KestruneCore::SpectrumAnalyzer(bands, coreReceiver(static_cast<unsigned short>(++m_socketId + 100)),
                                                  &owner);
    }

    // The meter factory comes from the base fixture, so it is already constructed when its address
    // is taken here.
    UserInterface::SpectrumAnalyzerFactory analyzers{&meters};
    quint64 m_meterId = 500;
    unsigned short m_socketId = 0;
};

TEST_F(SpectrumAnalyzerTest, RowsAreTheBandMetersInCoreOrder)
{
    KestruneCore::SpectrumAnalyzer* core = coreAnalyzer({140, 180, 220});
    SpectrumAnalyzer* analyzer = analyzers.createSpectrumAnalyzerFor(core, &owner);
    ModelChecker checker(analyzer, ModelChecker::RoleTypes::Free);
    ASSERT_EQ(analyzer->rowCount(), 3);
    EXPECT_EQ(analyzer->parent(), &owner);
    for (int band = 0; band < 3; ++band) {
        auto* meter = analyzer->data(analyzer->index(band, 0), Qt::DisplayRole).value<IMeter*>();
        ASSERT_NE(meter, nullptr);
        // The model's data and itemAt must hand out the same facade, not two for one band.
        EXPECT_EQ(meter, analyzer->itemAt(band));
        EXPECT_EQ(meter->value(), core->meters().at(band).lock()->value());
        EXPECT_EQ(meter->parent(), &owner);
    }
    EXPECT_FALSE(analyzer->data(analyzer->index(0, 0), Qt::UserRole + 1).isValid());
    // Valid rows are 0 to 2, so these two calls probe just outside each end.
    EXPECT_EQ(analyzer->itemAt(-1), nullptr);
    EXPECT_EQ(analyzer->itemAt(3), nullptr);
    EXPECT_EQ(analyzer->source(), nullptr);
}

TEST_F(SpectrumAnalyzerTest, SourceRoutesTheAnalyserInputOnlyOnAChange)
{
    KestruneCore::SpectrumAnalyzer* core = coreAnalyzer({150});
    SpectrumAnalyzer* analyzer = analyzers.createSpectrumAnalyzerFor(core, &owner);
    auto coreOut = coreSender(1);
    UserInterface::SenderSocket* sender = senderFacade(coreOut);
    QSignalSpy source(analyzer, &SpectrumAnalyzer::sourceChanged);

    // There is no source at the start, so setting null is no change and must stay silent.
    analyzer->setSource(nullptr);
    EXPECT_EQ(source.count(), 0);

    // Goes through the Qt property by name, so its declared type and write accessor are tested
    // along with the setter.
    analyzer->setProperty("source", QVariant::fromValue(sender));
    EXPECT_EQ(source.count(), 1);
    EXPECT_EQ(core->receiverSocket()->routedSocket().lock(), coreOut);

    // Already listening: only stored.
    analyzer->setSource(sender);
    EXPECT_EQ(source.count(), 1);

    // Null clears the stored source and also unroutes the core socket.
    analyzer->setSource(nullptr);
    EXPECT_EQ(source.count(), 2);
    EXPECT_TRUE(core->receiverSocket()->routedSocket().expired());
    EXPECT_EQ(analyzer->source(), nullptr);

    // Routed elsewhere: a sender the analyser listens to already is not routed again.
    core->receiverSocket()->setAudioSource(std::weak_ptr<KestruneCore::ISenderSocket>(coreOut));
    analyzer->setSource(sender);
    EXPECT_EQ(source.count(), 2);
    EXPECT_EQ(analyzer->source(), sender);
}

TEST_F(SpectrumAnalyzerTest, MergedModelReadsTheLouderAnalyser)
{
    // The left analyser has six bands and the right four, so the merged model has to cope with
    // unequal lengths.
    SpectrumAnalyzer* left = analyzers.createSpectrumAnalyzerFor(coreAnalyzer({140, 200, 160, 150, 170, 210}), &owner);
    SpectrumAnalyzer* right = analyzers.createSpectrumAnalyzerFor(coreAnalyzer({180, 190, 160, 220}), &owner);

    Kestrune::UI::RtaSpectrumAnalyserModel leftOnly(left, nullptr);
    ModelChecker leftChecker(&leftOnly, ModelChecker::RoleTypes::Free);
    EXPECT_EQ(leftOnly.rowCount(), 6);
    EXPECT_FLOAT_EQ(leftOnly.valueAt(5), 210.0f);
    // Bands outside 0 to 5 read as zero instead of failing.
    EXPECT_FLOAT_EQ(leftOnly.valueAt(6), 0.0f);
    EXPECT_FLOAT_EQ(leftOnly.valueAt(-1), 0.0f);

    Kestrune::UI::RtaSpectrumAnalyserModel both(left, right);
    ModelChecker bothChecker(&both, ModelChecker::RoleTypes::Free);
    EXPECT_EQ(both.rowCount(), 6);
    // Each band takes the higher level: 180 over 140 from the right, 200 over 190 from the left,
    // 220 over 150 from the right.
    EXPECT_FLOAT_EQ(both.valueAt(0), 180.0f);
    EXPECT_FLOAT_EQ(both.valueAt(1), 200.0f);
    EXPECT_FLOAT_EQ(both.valueAt(3), 220.0f);
    // Bands the second analyser lacks read from the first.
    EXPECT_FLOAT_EQ(both.valueAt(4), 170.0f);
    const QVariant value = both.data(both.index(3, 0), Qt::UserRole + 7);
    // The variant must hold a float itself, not merely something that converts to one.
    EXPECT_EQ(value.userType(), QMetaType::Float);
    EXPECT_FLOAT_EQ(value.toFloat(), 220.0f);

    // The first analyser sets the row count, so without it there are no rows, even though the
    // second has four bands.
    Kestrune::UI::RtaSpectrumAnalyserModel none(nullptr, right);
    EXPECT_EQ(none.rowCount(), 0);
    EXPECT_FLOAT_EQ(none.valueAt(0), 0.0f);
}

} // namespace
