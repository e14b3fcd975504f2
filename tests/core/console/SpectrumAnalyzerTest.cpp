/*
 * Checks what SpectrumAnalyzerFactory builds: an analyser with 32 band meters and one internal
 * receiver socket, registered under addresses that carry the analyser number. The factory works on
 * the stores of the base fixture, so the tests can look up the same meters, cards and log entries
 * that it filled. Meters are handed out as weak pointers and have to be locked before use, since
 * the analyser decides how long they live.
 */
#include "core/console/SpectrumAnalyzerFactory.h"

#include "core/console/IMeter.h"
#include "core/console/SpectrumAnalyzer.h"
#include "core/io/ICard.h"
#include "core/io/IReceiverSocket.h"
#include "tests/support/LocalSocketFactoryFixture.h"

#include <QPointer>

#include <gtest/gtest.h>

using Kestrune::SocketType;
using Kestrune::Core::DataLoadScope;
using Kestrune::Core::InternalSocketType;
using Kestrune::Core::SocketMode;
using KestruneCore::IMeter;
using KestruneCore::IReceiverSocket;
using KestruneCore::ISpectrumAnalyzer;
using KestruneCore::SpectrumAnalyzerFactory;

namespace {

// The owner is declared after the factory and so destroyed before it. Analysers are children of
// the owner and go with it while the factory still exists.
class SpectrumAnalyzerTest : public LocalSocketFactoryFixture
{
protected:
    SpectrumAnalyzerFactory factory{meters, localSockets, scopes};
    QObject owner;
};

TEST_F(SpectrumAnalyzerTest, BandMetersAreRegisteredUnderTheAnalyserAddressInBandOrder)
{
    ISpectrumAnalyzer* analyzer = factory.createSpectrumAnalyzer(1, &owner);
    ASSERT_NE(analyzer, nullptr);
    EXPECT_EQ(analyzer->parent(), &owner);

    const auto bands = analyzer->meters();
    ASSERT_EQ(bands.size(), 32);
    for (int b = 0; b < bands.size(); ++b) {
        SCOPED_TRACE(b);
        const auto meter = bands.at(b).lock();
        ASSERT_TRUE(meter);
        // The position in the list is the band number in the address: entry 5 of analyser 1 must
        // be the very meter found at /analyser/1/band/5/outputmeter.
        EXPECT_EQ(meterAt(QStringLiteral("/analyser/1/band/%1/outputmeter").arg(b)), meter);
    }
    EXPECT_NE(bands.first().lock(), bands.last().lock());
}

TEST_F(SpectrumAnalyzerTest, TheSourceSocketIsAnInternalAnalyserInputWithTheDisabledMeter)
{
    ISpectrumAnalyzer* analyzer = factory.createSpectrumAnalyzer(1, &owner);
    IReceiverSocket* socket = analyzer->receiverSocket();
    ASSERT_NE(socket, nullptr);

    EXPECT_EQ(socket->address().address(), "/analyser/1/source");
    EXPECT_EQ(socket->mode(), SocketMode::Mono);
    EXPECT_EQ(socket->loadScope(), DataLoadScope::SessionOnly);
    EXPECT_EQ(socket->socketType(), SocketType::Internal);
    EXPECT_EQ(socket->socketHardwareId(), 30201u);
    EXPECT_EQ(socket->socketEngineNumber(), 1u);
    EXPECT_EQ(socket->name(), QString());
    // No reading of the engine reaches the disabled meter.
    EXPECT_EQ(socket->meter().lock(), meters->createDisabledMeter());

    // The socket is filed on the internal card for its type. A size of one together with the
    // pointer comparison shows that it was filed once and not as a copy.
    const auto filed = internalCardFor(InternalSocketType::SpectrumAnalyzer)->receiverSockets();
    ASSERT_EQ(filed.size(), 1u);
    EXPECT_EQ(filed.front().get(), socket);
    // The log fixes the order as well as the steps: port first, then registry, then scopes, each
    // once for the socket's address.
    EXPECT_EQ(log, (QStringList{"port /analyser/1/source", "registry /analyser/1/source", "scopes /analyser/1/source"}));
}

TEST_F(SpectrumAnalyzerTest, EachAnalyserHasItsOwnMetersThatLiveAsLongAsIt)
{
    std::weak_ptr<IMeter> band;
    {
        // The inner block ends the life of this parent and thereby of both analysers.
        QObject parent;
        ISpectrumAnalyzer* left = factory.createSpectrumAnalyzer(0, &parent);
        ISpectrumAnalyzer* right = factory.createSpectrumAnalyzer(1, &parent);
        EXPECT_EQ(left->receiverSocket()->address().address(), "/analyser/0/source");
        EXPECT_EQ(right->receiverSocket()->address().address(), "/analyser/1/source");
        // With 32 bands counted from zero, the last one is band 31.
        EXPECT_EQ(meterAt("/analyser/0/band/31/outputmeter"), left->meters().last().lock());
        EXPECT_NE(left->meters().first().lock(), right->meters().first().lock());

        // Kept as a weak pointer on purpose: a strong one would keep the meter alive past the
        // block and the check after it would fail.
        band = left->meters().at(5);
        EXPECT_TRUE(band.lock());
    }
    // The meter store holds weak references only: the band meters go with the analyser.
    EXPECT_FALSE(band.lock());
    // The address can still be asked for afterwards and answers null, not a stale meter.
    EXPECT_EQ(meterAt("/analyser/0/band/5/outputmeter"), nullptr);
}

} // namespace
