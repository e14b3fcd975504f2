/*
 * Checks the creation steps for MADI, V2424 and Dante cards, each of which builds a listener,
 * hands it to a card factory and returns the listener with the card made. Recording factories keep
 * the listener they receive, so a test can compare it with the returned one and then send it
 * reports as a card would. The shared conformer records the calls that come back from the listener
 * or from creation itself.
 */
#include "core/exo/ExoCardCreationSteps.h"
#include "core/io/SamplerateSource.h"
#include "tests/core/exo/ExoHardwareExpectations.h"
#include "tests/core/exo/ExoSlotFixture.h"
#include "tests/support/RecordingLibraryExoCards.h"
#include "tests/support/RecordingSingleExoCardFactory.h"

#include "exo/cards/IExoDante6496CardListener.h"
#include "exo/cards/IExoMadiCardListener.h"
#include "exo/cards/IExoV2424CardListener.h"
#include "exo/cards/IGenericExoCardListener.h"

using namespace Kestrune::Core;
using Quorvel::EXO::ExoCardType;
namespace Exo = Quorvel::EXO;

namespace {

// The steps of the cards whose listener keeps its own hardware and calls the port scanner
// back; the recording conformer stands in for the scanner.
class ExoCardCreationStepsTest : public ExoSlotFixture
{
protected:
    // The pair holds the listener the factory was handed, and the card it made.
    template <typename Factory>
    void expectPair(const ExoCardCreationSteps::Creation& created, const Factory& factory)
    {
        ASSERT_TRUE(created.first);
        ASSERT_TRUE(factory.listener);
        EXPECT_EQ(factory.creations, 1);
        EXPECT_EQ(created.second, factory.card);
        // The factory sees the object as a listener and the caller sees it as a hardware provider.
        // The cast between the two interfaces shows that both pointers lead to one object.
        EXPECT_EQ(dynamic_cast<const IExoCardHardwareProvider*>(factory.listener.get()), created.first.get());
    }

    // The base class has already set up state and hardwareFactory when this member is initialised.
    // The last argument is the meter store, which the cards in these tests do without.
    ExoCardCreationSteps steps{1, state, hardwareFactory, nullptr};
};

} // namespace

TEST_F(ExoCardCreationStepsTest, MadiCardTakesItsTypeFromTheFactory)
{
    // Both card types give the same device type and 64 by 64 channels; only the port device type
    // tells them apart.
    const std::pair<ExoCardType, PortDeviceType> types[] = {{ExoCardType::Madi, PortDeviceType::Madi},
                                                            {ExoCardType::MadiCat5, PortDeviceType::MadiCat5}};
    for (const auto& [type, portDeviceType] : types) {
        SCOPED_TRACE(unsigned(type));
        RecordingSingleExoCardFactory<Exo::IExoMadiCard, Exo::IExoMadiCardListener, RecordingLibraryMadiCard> factory(type);
        const auto created = steps.createMadiCard(factory, port, &conformer);
        expectPair(created, factory);
        expectOneDevice(*created.first, {portDeviceType, DeviceType::Madi, 64, 64});

        // The listener calls the conformer it was given.
        factory.listener->portDeviceTypeChanged(Exo::MadiPort::PortA, Exo::MadiDevice::Rack);
        // The conformer is shared by both rounds, so taking the calls must also empty the list, or
        // the second round would find two entries.
        EXPECT_EQ(conformer.takeCalls(), std::vector<std::string>{"conform(false)"});
    }
}

TEST_F(ExoCardCreationStepsTest, V2424CardStartsFromThePlaceholder)
{
    RecordingSingleExoCardFactory<Exo::IExoV2424Card, Exo::IExoV2424CardListener, RecordingLibraryV2424Card> factory(
        ExoCardType::V2424);
    const auto created = steps.createV2424Card(factory, port, &conformer);
    expectPair(created, factory);
    // The device exists from the start but has no inputs or outputs yet.
    expectOneDevice(*created.first, {PortDeviceType::V2424, DeviceType::V2424, 0, 0});
    factory.listener->rackDisconnected(3);
    EXPECT_EQ(conformer.takeCalls(), std::vector<std::string>{"conform()"});
}

TEST_F(ExoCardCreationStepsTest, DanteCardsStartFromTheirOneDevice)
{
    RecordingSingleExoCardFactory<Exo::IExoDante6496Card, Exo::IExoDante6496CardListener, RecordingLibraryDante6496Card>
        dante6496(ExoCardType::Dante6496);
    const auto created6496 = steps.createDante6496Card(dante6496, port, &conformer);
    expectPair(created6496, dante6496);
    expectOneDevice(*created6496.first, {PortDeviceType::Dante6496, DeviceType::Dante, 64, 64});
    // Creating this card must not call the conformer, which also leaves the list empty for the
    // Dante card below.
    EXPECT_TRUE(conformer.calls.empty());

    auto source = std::make_shared<SamplerateSource>();
    session->sampleRateValue = SampleRate::SampleRate48kHz;
    // The source gets its session before the card is created, so the 48 kHz rate can already be
    // read during creation.
    source->setData(session);
    RecordingSingleExoCardFactory<Exo::IGenericExoCard, Exo::IGenericExoCardListener, RecordingLibraryGenericCard> dante(
        ExoCardType::Dante);
    const auto created = steps.createDanteCard(dante, source, &conformer);
    expectPair(created, dante);
    expectOneDevice(*created.first, {PortDeviceType::Dante, DeviceType::Dante, 64, 64});
    // No report was sent to this listener, so the one call comes from creating the card.
    EXPECT_EQ(conformer.takeCalls(), std::vector<std::string>{"conform()"});
}
