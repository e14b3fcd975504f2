// The cards that pass settings and reports straight through: mic input, Hydra, AES,
// automixer and AVB.
#include "exo/cards/ExoAesCard.h"
#include "exo/cards/ExoAmmCard.h"
#include "exo/cards/ExoAvbCard.h"
#include "exo/cards/ExoHydraCard.h"
#include "exo/cards/ExoMicCard.h"

#include "tests/exo/cards/ExoCardRig.h"
#include "tests/support/RecordingExoAesCardListener.h"
#include "tests/support/RecordingExoAmmCardListener.h"
#include "tests/support/RecordingExoAvbCardListener.h"
#include "tests/support/RecordingExoHydraCardListener.h"
#include "tests/support/RecordingExoMicCardListener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Quorvel::EXO;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

namespace {

std::string frame(int type, int device, std::initializer_list<std::uint8_t> data)
{
    return hex(exoFrame(type, device, data).serialize());
}

// Builds one card with its own rig and listener. A card type fits here if its constructor takes
// these seven arguments in this order. The card is declared last because its initializer reads the
// other two members.
template<typename Card, typename Listener>
struct CardUnderTest
{
    ExoCardRig rig;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    std::shared_ptr<Card> card =
        std::make_shared<Card>(3, "2020-02-02", listener, rig.settings, rig.queue, rig.slotLogger, ExoCardRig::Slot);

    // The warning for a message that was not handled. The code in it is the card's type number, so
    // comparing the text also checks which type the card gives itself.
    std::string unhandled(int type, int code) const
    {
        return "Unable to handle received message with type: " + std::to_string(type) + " Card type: "
               + std::to_string(code);
    }
};

} // namespace

TEST(ExoMicCardTest, GainIsSentInHalfDecibelStepsFromMinus20)
{
    CardUnderTest<ExoMicCard, RecordingExoMicCardListener> t;
    EXPECT_EQ(t.card->type(), ExoCardType::MicIn);
    // The byte is (gain + 20) * 2 with the fraction dropped, held within 0 to 160: 12.3 gives 64.6
    // and is sent as 64, 59.9 gives 159.8 and is sent as 159. Infinities and NaN are included
    // because converting a float that does not fit the integer type is undefined in C++, so they
    // must be dealt with before the conversion. NaN ends up as 0.
    const struct
    {
        float gain;
        std::uint8_t byte;
    } cases[] = {{-30.0f, 0},
                 {-20.0f, 0},
                 {0.0f, 40},
                 {12.3f, 64},
                 {59.9f, 159},
                 {60.0f, 160},
                 {75.0f, 160},
                 {std::numeric_limits<float>::infinity(), 160},
                 {-std::numeric_limits<float>::infinity(), 0},
                 {std::nanf(""), 0}};
    for (const auto& c : cases) {
        // All cases share one expectation, so a failure needs the gain to tell them apart.
        SCOPED_TRACE(c.gain);
        t.card->setSocketGain(3, c.gain);
        EXPECT_EQ(t.rig.takePushed(), Strings{frame(60, 3, {c.byte})});
    }
    // The repeated call is sent again; the card does not filter out an unchanged value.
    t.card->setSocketPhantomPower(7, true);
    t.card->setSocketPhantomPower(7, true);
    t.card->setSocketPhantomPower(7, false);
    EXPECT_EQ(t.rig.takePushed(), (Strings{frame(61, 7, {1}), frame(61, 7, {1}), frame(61, 7, {0})}));
}

TEST(ExoMicCardTest, ReportsReachTheListenerAndOtherTypesTheBase)
{
    CardUnderTest<ExoMicCard, RecordingExoMicCardListener> t;
    // The way back is byte / 2 - 20, capped at 60, as 255 would give 107.5. Byte 41 gives 0.5. A
    // message without data reads as byte 0 and reports -20.
    t.card->process(exoFrame(60, 2, {255}));
    t.card->process(exoFrame(60, 2, {41}));
    t.card->process(exoFrame(60, 2, {}));
    t.card->process(exoFrame(61, 5, {2}));
    EXPECT_EQ(t.listener->calls, (Strings{"socketGainChanged 2 60", "socketGainChanged 2 0.5", "socketGainChanged 2 -20",
                                          "socketPhantomPowerChanged 5 true"}));
    t.card->process(exoFrame(70, 0, {1}));
    EXPECT_EQ(t.rig.logger->texts(LogLevel::Warning), Strings{t.unhandled(70, 30)});
}

TEST(ExoAmmCardTest, SettingsAreClampedAndAlwaysSent)
{
    CardUnderTest<ExoAmmCard, RecordingExoAmmCardListener> t;
    EXPECT_EQ(static_cast<unsigned>(t.card->type()), 33u);
    // Weights are held within -150 to 10 and sent with 150 added, so 20 becomes 10 and goes out as
    // 160, and -200 goes out as 0.
    t.card->setChannelWeighting(5, 20);
    t.card->setChannelWeighting(5, 20);
    t.card->setChannelWeighting(5, -200);
    t.card->setChannelGroupAssignment(4, AmmGroupAssign(2));
    t.card->setChannelBypass(6, true);
    // The noise floor has the same offset but an upper limit of 0: 5 is sent as 150 and -40 as
    // 110. The group travels in the device byte, A as 0 and B as 1.
    t.card->setNoiseFloor(AmmGroup::GroupB, 5);
    t.card->setNoiseFloor(AmmGroup::GroupA, -40);
    t.card->setMixerGroupEnabled(AmmGroup::GroupA, true);
    EXPECT_EQ(t.rig.takePushed(), (Strings{frame(70, 5, {160}), frame(70, 5, {160}), frame(70, 5, {0}),
                                           frame(71, 4, {2}), frame(74, 6, {1}), frame(75, 1, {150}),
                                           frame(75, 0, {110}), frame(76, 0, {1})}));
}

TEST(ExoAmmCardTest, ReportsAndLoggedStates)
{
    CardUnderTest<ExoAmmCard, RecordingExoAmmCardListener> t;
    // Reports subtract the 150 again and apply the same upper limits: a weight byte of 200 would
    // be 50 and is reported as 10, a noise floor byte of 200 as 0. The last two, types 73 with 0
    // and 78, are accepted without a listener call or a log entry.
    for (const auto& report : {exoFrame(70, 5, {200}), exoFrame(70, 5, {140}), exoFrame(71, 2, {1}),
                               exoFrame(72, 3, {9}), exoFrame(74, 4, {1}), exoFrame(75, 1, {0}),
                               exoFrame(75, 0, {200}), exoFrame(73, 8, {0}), exoFrame(78, 0, {5})})
        t.card->process(report);
    EXPECT_EQ(t.listener->calls,
              (Strings{"channelWeightChanged 5 10", "channelWeightChanged 5 -10", "channelGroupAssignmentChanged 2 1",
                       "channelShareChanged 3 9", "channelBypassChanged 4 true", "noiseFloorChanged 1 -150",
                       "noiseFloorChanged 0 0"}));
    EXPECT_THAT(t.rig.logger->entries, IsEmpty());

    t.card->process(exoFrame(73, 8, {1}));
    t.card->process(exoFrame(76, 0, {1}));
    // Group 3 is logged as B, just like group 1 in the next message.
    t.card->process(exoFrame(76, 3, {0}));
    t.card->process(exoFrame(77, 1, {140}));
    EXPECT_EQ(t.rig.logger->texts(LogLevel::Warning), Strings{"AMM channel: 8 is muted!"});
    EXPECT_EQ(t.rig.logger->texts(LogLevel::Debug),
              (Strings{"AMM group: A mix output is enabled!", "AMM group: B mix output is disabled!",
                       "AMM group: B mix level is: -10"}));

    // No ports: rate and clock reports never reach the listener.
    t.listener->calls.clear();
    t.card->process(rateFrame(0, 48000));
    t.card->process(exoFrame(51, 0, {1}));
    EXPECT_THAT(t.listener->calls, IsEmpty());
}

TEST(ExoHydraCardTest, IdIsSentAndReadFromTheStatus)
{
    CardUnderTest<ExoHydraCard, RecordingExoHydraCardListener> t;
    t.card->setHydraId(7);
    EXPECT_EQ(t.rig.takePushed(), Strings{frame(56, 0, {7})});
    // The first status byte is the id. A length of 0 has to prevent the read even when the pointer
    // is valid, so just the first of the three calls reports.
    const std::uint8_t status[] = {7, 1};
    t.card->processCardStatus(status, 2);
    t.card->processCardStatus(status, 0);
    t.card->processCardStatus(nullptr, 0);
    EXPECT_EQ(t.listener->calls, Strings{"hydraIdChanged 7"});
    // The id goes out with type 56 but is not read back from it.
    t.card->process(exoFrame(56, 0, {7}));
    EXPECT_EQ(t.rig.logger->texts(LogLevel::Warning), Strings{t.unhandled(56, 29)});
}

TEST(ExoAesCardTest, InputSrcBothWays)
{
    CardUnderTest<ExoAesCard, RecordingExoAesCardListener> t;
    t.card->setInputSrc(3, true);
    t.card->setInputSrc(3, false);
    EXPECT_EQ(t.rig.takePushed(), (Strings{frame(45, 3, {1}), frame(45, 3, {0})}));
    t.card->process(exoFrame(45, 3, {2}));
    // A message without data reads as false, while the 2 above counts as true.
    t.card->process(exoFrame(45, 1, {}));
    EXPECT_EQ(t.listener->calls, (Strings{"inputSocketSrcChanged 3 true", "inputSocketSrcChanged 1 false"}));
    // Eight ports: port 7 reports its clock, port 8 does not.
    t.card->process(exoFrame(51, 7, {1}));
    t.card->process(exoFrame(51, 8, {1}));
    EXPECT_EQ(t.listener->calls.back(), "clockLockedToFrameChanged 7 true");
    EXPECT_EQ(t.listener->calls.size(), 3u);
}

TEST(ExoAvbCardTest, SettingsTravelAsTheDeviceByte)
{
    // Each value sits in the device byte and the data stays empty: mode 2 becomes device 2 of type
    // 82.
    CardUnderTest<ExoAvbCard, RecordingExoAvbCardListener> t;
    t.card->setAvbEthernetMode(AvbEthernetMode(2));
    t.card->setLoopbackMode(LoopbackMode(1));
    t.card->rebootAvbModule(AvbRebootModuleType(3));
    t.card->setAvbModuleSampleRate(AvbModuleSampleRate(0));
    EXPECT_EQ(t.rig.takePushed(), (Strings{frame(82, 2, {}), frame(79, 1, {}), frame(80, 3, {}), frame(81, 0, {})}));
}

TEST(ExoAvbCardTest, ReportsAutoSrcAndUnhandledTypes)
{
    CardUnderTest<ExoAvbCard, RecordingExoAvbCardListener> t;
    // Reports use the device byte too, so the two data bytes of 9 have no effect.
    t.card->process(exoFrame(81, 1, {9, 9}));
    t.card->process(exoFrame(82, 4, {}));
    // The single byte 0x21 leads to two calls, the error state first and then the direction.
    t.card->process(exoFrame(45, 0, {0x21}));
    EXPECT_EQ(t.listener->calls, (Strings{"avbModuleSampleRateChanged 1", "avbEthernetModeChanged 4",
                                          "cardSrcErrorChanged false", "cardSrcDirectionChanged 2"}));
    // The card sends types 79 and 80 but does not handle them when they come in.
    t.card->process(exoFrame(79, 1, {}));
    t.card->process(exoFrame(80, 1, {}));
    EXPECT_EQ(t.rig.logger->texts(LogLevel::Warning), (Strings{t.unhandled(79, 37), t.unhandled(80, 37)}));
}
