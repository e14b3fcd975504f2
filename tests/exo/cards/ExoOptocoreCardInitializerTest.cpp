/*
 * Tests the probing that comes before an Optocore card is put into use. While probing, the
 * initializer gives its own type as Optocore; when it is done, type becomes None and
 * initializedType names the card to create. Firmware from 177 on has to pass a chain of module
 * reads, each sent after the answer to the one before: id, system setup, device signature. The
 * test plays the module and checks the pushed frames after each answer.
 */
#include "exo/cards/ExoOptocoreCardInitializer.h"

#include "exo/cards/OptocoreMessage.h"
#include "exo/cards/OptocoreProtocolHandler.h"
#include "tests/exo/cards/ExoCardRig.h"
#include "tests/exo/cards/OptocoreFrames.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Quorvel::EXO;

namespace {

class ExoOptocoreCardInitializerTest : public ::testing::Test
{
protected:
    // The version selects the path: 176 finishes at once, while 177 has to probe the module.
    // Without a callback the initializer holds an empty function, which matters when create is
    // called.
    std::unique_ptr<ExoOptocoreCardInitializer> make(unsigned char version, std::function<void()> callback = {})
    {
        return std::make_unique<ExoOptocoreCardInitializer>(version, "2018-07-07", rig.queue, rig.slotLogger,
                                                            std::move(callback));
    }

    ExoCardRig rig;
};

} // namespace

TEST_F(ExoOptocoreCardInitializerTest, OldFirmwareIsOfferedAtOnce)
{
    auto initializer = make(176);
    EXPECT_EQ(initializer->type(), ExoCardType::None);
    EXPECT_FALSE(initializer->OptoModuleComSupported());
    EXPECT_EQ(initializer->initializedType(), ExoCardType::Optocore);
}

TEST_F(ExoOptocoreCardInitializerTest, ProbesTheModuleUntilItCarriesTheSignature)
{
    auto initializer = make(177);
    EXPECT_EQ(initializer->type(), ExoCardType::Optocore);
    EXPECT_TRUE(initializer->OptoModuleComSupported());

    // Until the module answers, each processEvents call sends the id request again, with no
    // waiting time between them.
    initializer->processEvents();
    initializer->processEvents();
    EXPECT_EQ(rig.takePushed(), (std::vector<std::string>{frameOf(OptocoreMessageId::ReadId),
                                                          frameOf(OptocoreMessageId::ReadId)}));

    initializer->process(moduleAnswer(OptocoreMessageId::ReadId, {2}));
    EXPECT_EQ(rig.takePushed(), std::vector<std::string>{frameOf(OptocoreMessageId::ReadSystemSetup)});

    initializer->process(moduleAnswer(OptocoreMessageId::ReadSystemSetup, std::vector<std::uint8_t>(16, 1)));
    EXPECT_EQ(rig.takePushed(), std::vector<std::string>{frameOf(OptocoreMessageId::ReadDeviceSignature)});

    // 0 is not the console's signature, so the initializer writes its own and asks for it again.
    // It is not finished until the module returns the right one.
    initializer->process(moduleAnswer(OptocoreMessageId::ReadDeviceSignature, {0}));
    EXPECT_EQ(rig.takePushed().size(), 2u) << "the signature is written and read back";
    EXPECT_EQ(initializer->type(), ExoCardType::Optocore);

    initializer->process(
        moduleAnswer(OptocoreMessageId::ReadDeviceSignature, {OptocoreProtocolHandler::ConsoleDeviceSignature}));
    EXPECT_EQ(initializer->type(), ExoCardType::None);
    EXPECT_EQ(initializer->initializedType(), ExoCardType::Optocore);
}

TEST_F(ExoOptocoreCardInitializerTest, IgnoresOtherFramesAndStoresStatusData)
{
    auto initializer = make(180);
    initializer->process(ExoMessage(ExoMessageType::Pilotra, 0, {1, 2, 3, 4}));
    // Type 58 is a channel count report to the finished card, but here it is ignored without a
    // warning.
    initializer->process(ExoMessage(static_cast<ExoMessageType>(58), 0, {8, 8}));
    initializer->requestCardStatus();
    const std::uint8_t status[] = {1, 2};
    initializer->processCardStatus(status, 2);
    EXPECT_TRUE(rig.queue->pushed.empty());
    EXPECT_TRUE(rig.logger->entries.empty());

    // Version 170 is below 177, so a card that was still being probed now counts as finished.
    initializer->updateCardData(170, "2019-09-09", 96000);
    EXPECT_EQ(initializer->version(), 170);
    EXPECT_EQ(initializer->fpgaVersion(), "2019-09-09");
    EXPECT_EQ(initializer->type(), ExoCardType::None) << "the new version cannot talk to the module";
}

TEST_F(ExoOptocoreCardInitializerTest, CreateRunsTheCallbackAndAnEmptyOneThrows)
{
    int calls = 0;
    auto initializer = make(177, [&calls] { ++calls; });
    initializer->create();
    // create has no guard against a second call: each call runs the callback again, so the caller
    // has to make sure it happens once.
    initializer->create();
    EXPECT_EQ(calls, 2);

    auto without = make(177);
    // The empty function is accepted at construction and throws when it is called.
    EXPECT_THROW(without->create(), std::bad_function_call);
}
