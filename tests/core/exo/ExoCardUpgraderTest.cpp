/*
 * These tests drive an ExoCardUpgrader over a fake slot, with the test standing in for both the
 * retry timer and the card library. A test calls startUpdate() where the timer would fire and
 * updatingFinished() where the library would report the end of a write. The outcome is then read
 * from three recorders: the logger's lines, the slot's list of started writes and the ids passed
 * to the finished listener. A second fixture adds the real settings, so that an image chosen by
 * the user can be followed from registration to removal. The last test checks the card factory by
 * itself.
 */
#include "core/console/NotificationCenter.h"
#include "core/exo/CardUpgradeContext.h"
#include "core/exo/ExoCardFactory.h"
#include "core/exo/ExoCardState.h"
#include "core/exo/ExoCardUpgrader.h"
#include "core/exo/ExoSettings.h"
#include "core/exo/IExoCardUpgradeFinishedListener.h"
#include "core/io/Card.h"
#include "tests/core/exo/ExoFirmwareImages.h"
#include "tests/support/CapturingExoLogger.h"
#include "tests/support/FakeConsoleSettings.h"
#include "tests/support/FakeExoSettings.h"
#include "tests/support/FakeExoSlot.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Kestrune::Core::CardUpgradeContext;
using Kestrune::Core::ExoCardState;
using Kestrune::Core::ExoCardUpdateType;
using Kestrune::Core::ExoCardUpgrader;
using Quorvel::EXO::CardUpdateTarget;
using Quorvel::EXO::ExoCardType;
using Quorvel::EXO::LogLevel;

namespace {

// Keeps the reported ids in order, so a second report for the same upgrader would show up as a
// second entry.
class RecordingUpgradeFinishedListener : public Kestrune::Core::IExoCardUpgradeFinishedListener
{
public:
    void upgradeDone(unsigned long id) override
    {
        // The id is stored before the hook runs, so it is kept even when the hook destroys the
        // upgrader that is calling.
        done.push_back(id);
        // Calling an empty std::function throws, and most tests set no hook.
        if (onDone)
            onDone();
    }
    std::vector<unsigned long> done;
    std::function<void()> onDone;
};

// A card state of slot 2 with a capturing logger, a fake library slot and a finished
// listener; `make` builds an upgrader of slot index 1.
class ExoCardUpgraderTest : public ::testing::Test
{
protected:
    // The upgrader works with the zero-based index 1, which is also the id the listener receives,
    // while the card state below carries the one-based slot number 2. The listener is handed over
    // as a plain pointer and stays owned by the fixture. A null context means that no chosen image
    // is involved.
    std::shared_ptr<ExoCardUpgrader> make(ExoCardUpdateType type,
                                          std::shared_ptr<CardUpgradeContext> context = nullptr)
    {
        return std::make_shared<ExoCardUpgrader>(1, type, slot, card, &finished, std::move(context));
    }

    // Empties the log as it reads it, so each check sees just the lines written since the previous
    // call.
    std::vector<std::string> takeLines()
    {
        std::vector<std::string> lines = logger->texts();
        logger->entries.clear();
        return lines;
    }

    std::shared_ptr<CapturingExoLogger> logger = std::make_shared<CapturingExoLogger>();
    // The logger has to be declared above the card, because members are initialised in declaration
    // order and this initialiser passes it on.
    std::shared_ptr<ExoCardState> card = std::make_shared<ExoCardState>(std::make_shared<FakeExoSettings>(), logger, 2);
    std::shared_ptr<FakeExoSlot> slot = std::make_shared<FakeExoSlot>();
    RecordingUpgradeFinishedListener finished;
};

using Lines = std::vector<std::string>;

} // namespace

// Six tries each end by scheduling another one, and the seventh gives up. Driven by the timer,
// that would be 6 x 5000 ms, so about 30 seconds of waiting before the failure is logged.
TEST_F(ExoCardUpgraderTest, CardNeverReadyIsTriedSevenTimesThenGivenUp)
{
    slot->ready = false;
    auto upgrader = make(ExoCardUpdateType::FullUpdate);

    for (int attempt = 1; attempt <= 6; ++attempt) {
        SCOPED_TRACE(attempt);
        // Called directly instead of waiting for the timer, whose timeout needs an event loop that
        // this test does not run.
        upgrader->startUpdate();
        EXPECT_EQ(takeLines(), Lines{"Unbale to update. Card is not ready schedule retry..."});
        EXPECT_TRUE(upgrader->retryTimer().isActive());
        EXPECT_EQ(upgrader->retryTimer().interval(), 5000);
        EXPECT_TRUE(finished.done.empty());
    }
    upgrader->startUpdate();
    // Asserted rather than expected, because the indexed reads below would run past the end of a
    // shorter log.
    ASSERT_EQ(logger->entries.size(), 2u);
    EXPECT_EQ(logger->entries[0].level, LogLevel::Warning);
    EXPECT_EQ(logger->entries[0].text, "Unable to update card. The card is not ready!");
    // Log entries carry the slot number 2, while the listener below is told the index 1.
    EXPECT_EQ(logger->entries[0].slot, 2);
    EXPECT_EQ(logger->entries[1].level, LogLevel::Info);
    EXPECT_EQ(logger->entries[1].text, "EXO card upgrade finished.");
    EXPECT_EQ(finished.done, std::vector<unsigned long>{1});
    EXPECT_FALSE(upgrader->retryTimer().isActive());
    EXPECT_TRUE(slot->updates.empty());
    // Giving up also clears the requested type, so no stage is left to run.
    EXPECT_EQ(upgrader->updateType(), ExoCardUpdateType::NoUpdate);
}

// The fake slot is given no image to require, so both stages are skipped within one startUpdate()
// call and the finish comes without a timer or a library report.
TEST_F(ExoCardUpgraderTest, FullUpdateOfAnUpToDateCardFinishesAtOnce)
{
    auto upgrader = make(ExoCardUpdateType::FullUpdate);
    upgrader->startUpdate();

    EXPECT_EQ(takeLines(), (Lines{"No need for TIVA update. Card is up to date...",
                                  "No need for FPGA update. Card is up to date...", "EXO card upgrade finished."}));
    EXPECT_EQ(finished.done, std::vector<unsigned long>{1});
    EXPECT_TRUE(slot->updates.empty());
}

// With both images required, one startUpdate() call starts one write. The TIVA write comes first,
// its end schedules the FPGA stage, and the listener is told only after the FPGA write has ended
// too.
TEST_F(ExoCardUpgraderTest, FullUpdateWritesTivaThenFpgaAfterAPause)
{
    slot->requiresUpdate[CardUpdateTarget::Tiva] = true;
    slot->requiresUpdate[CardUpdateTarget::Fpga] = true;
    auto upgrader = make(ExoCardUpdateType::FullUpdate);
    upgrader->startUpdate();
    EXPECT_EQ(takeLines(), Lines{"Start TIVA update..."});
    ASSERT_EQ(slot->updates, std::vector<CardUpdateTarget>{CardUpdateTarget::Tiva});
    // The upgrader hands itself to the slot as the listener, which is how the library's reports
    // would come back to it.
    EXPECT_EQ(slot->updateListener.get(), upgrader.get());

    // A failed stage still leads to the next one.
    slot->requiresUpdate[CardUpdateTarget::Tiva] = false;
    // The last argument is the success flag. Being false, it changes the logged line, but the FPGA
    // stage is still scheduled. That stage waits for the 5000 ms timer and is not started inside
    // this call.
    upgrader->updatingFinished(CardUpdateTarget::Tiva, 2, false);
    EXPECT_EQ(takeLines(), (Lines{"Tiva update failed.", "Schedule update for FPGA"}));
    EXPECT_TRUE(upgrader->retryTimer().isActive());
    EXPECT_EQ(upgrader->retryTimer().interval(), 5000);
    EXPECT_TRUE(finished.done.empty());

    // Takes the place of the timer's timeout; the upgrader remembers that FPGA is the stage to run
    // now.
    upgrader->startUpdate();
    EXPECT_EQ(takeLines(), Lines{"Start FPGA update..."});
    EXPECT_EQ(slot->updates, (std::vector<CardUpdateTarget>{CardUpdateTarget::Tiva, CardUpdateTarget::Fpga}));

    upgrader->updatingFinished(CardUpdateTarget::Fpga, 2, true);
    EXPECT_EQ(takeLines(), (Lines{"Fpga update finished successfully.", "EXO card upgrade finished."}));
    EXPECT_EQ(finished.done, std::vector<unsigned long>{1});

    // A late report after the finish releases nothing more.
    upgrader->updatingFinished(CardUpdateTarget::Fpga, 2, true);
    EXPECT_EQ(finished.done, std::vector<unsigned long>{1});
}

// TIVA is skipped in the first call and FPGA is written. The end of the FPGA write then schedules
// TIVA once more instead of finishing, and only the second check, which again finds nothing to do,
// ends the upgrade.
TEST_F(ExoCardUpgraderTest, FullUpdateNeedingOnlyFpgaChecksTivaAgainAfterwards)
{
    slot->requiresUpdate[CardUpdateTarget::Fpga] = true;
    auto upgrader = make(ExoCardUpdateType::FullUpdate);
    upgrader->startUpdate();
    EXPECT_EQ(takeLines(), (Lines{"No need for TIVA update. Card is up to date...", "Start FPGA update..."}));

    upgrader->updatingFinished(CardUpdateTarget::Fpga, 2, true);
    EXPECT_EQ(takeLines(), (Lines{"Fpga update finished successfully.", "Schedule update for TIVA"}));
    // The type has narrowed from a full update to TIVA alone, so the next start ends after that
    // stage and does not go round to FPGA again.
    EXPECT_EQ(upgrader->updateType(), ExoCardUpdateType::TivaUpdate);

    upgrader->startUpdate();
    EXPECT_EQ(takeLines(), (Lines{"No need for TIVA update. Card is up to date...", "EXO card upgrade finished."}));
    EXPECT_EQ(finished.done, std::vector<unsigned long>{1});
    EXPECT_EQ(slot->updates, std::vector<CardUpdateTarget>{CardUpdateTarget::Fpga});
}

// When the slot does not accept the write, no library report will follow. The upgrader therefore
// has to end the stage as failed itself, all within startUpdate().
TEST_F(ExoCardUpgraderTest, AWriteTheSlotRefusesEndsAsAFailedOne)
{
    slot->requiresUpdate[CardUpdateTarget::Tiva] = true;
    slot->refuseUpdates = true;
    // The spy must exist before startUpdate(), since the signal is raised during that call.
    QSignalSpy ended(card.get(), &Kestrune::Core::ExoCard::updateFinishedChanged);
    auto upgrader = make(ExoCardUpdateType::TivaUpdate);
    upgrader->startUpdate();

    EXPECT_EQ(takeLines(), (Lines{"Start TIVA update...", "Unable to update card. The update could not be started.",
                                  "Tiva update failed.", "EXO card upgrade finished."}));
    ASSERT_EQ(ended.count(), 1);
    // The second argument of the signal is the success flag.
    EXPECT_FALSE(ended[0][1].toBool());
    EXPECT_EQ(finished.done, std::vector<unsigned long>{1});
    // The refused slot keeps no reference to the upgrader, so nothing there prolongs its life.
    EXPECT_EQ(slot->updateListener, nullptr);
}

// A finish reported for the rack target ends the upgrade whatever its type. The TIVA write was
// started and FPGA was never reached, yet no further stage is scheduled.
TEST_F(ExoCardUpgraderTest, RackFinishEndsEvenAFullUpdate)
{
    slot->requiresUpdate[CardUpdateTarget::Tiva] = true;
    auto upgrader = make(ExoCardUpdateType::FullUpdate);
    upgrader->startUpdate();
    upgrader->updatingFinished(CardUpdateTarget::Rack, 2, true);
    EXPECT_EQ(finished.done, std::vector<unsigned long>{1});
    EXPECT_FALSE(upgrader->retryTimer().isActive());
}

// Unlike a full update, a single-image update schedules no other stage when its write ends, so the
// listener is told straight away.
TEST_F(ExoCardUpgraderTest, SingleImageUpdateFinishesWithItsStage)
{
    slot->requiresUpdate[CardUpdateTarget::Fpga] = true;
    auto upgrader = make(ExoCardUpdateType::FpgaUpdate);
    upgrader->startUpdate();
    EXPECT_EQ(slot->updates, std::vector<CardUpdateTarget>{CardUpdateTarget::Fpga});
    upgrader->updatingFinished(CardUpdateTarget::Fpga, 2, true);
    EXPECT_EQ(finished.done, std::vector<unsigned long>{1});
}

// The reports are passed on although startUpdate() was never called. They name slot 7 while the
// card state belongs to slot 2, and they still reach that card's signals.
TEST_F(ExoCardUpgraderTest, LibraryReportsReachTheCardStateUnchanged)
{
    // QSignalSpy stores arguments as QVariant, which needs the enum to be a registered metatype.
    qRegisterMetaType<Kestrune::Core::ExoCardUpdateTarget>();
    QSignalSpy started(card.get(), &Kestrune::Core::ExoCard::updateStartedChanged);
    QSignalSpy progress(card.get(), &Kestrune::Core::ExoCard::updateProcessChanged);
    QSignalSpy ended(card.get(), &Kestrune::Core::ExoCard::updateFinishedChanged);
    auto upgrader = make(ExoCardUpdateType::FpgaUpdate);

    upgrader->updatingStarted(CardUpdateTarget::Fpga, 7);
    upgrader->updatingProgress(CardUpdateTarget::Fpga, 7, 42);
    upgrader->updatingFinished(CardUpdateTarget::Fpga, 7, false);

    ASSERT_EQ(started.count(), 1);
    // The library's Fpga target arrives as the value 1 of the card state's own enum, so the two
    // enums have to stay in step for this target.
    EXPECT_EQ(started[0][0].value<Kestrune::Core::ExoCardUpdateTarget>(), Kestrune::Core::ExoCardUpdateTarget(1));
    ASSERT_EQ(progress.count(), 1);
    EXPECT_EQ(progress[0][1].value<quint8>(), 42);
    ASSERT_EQ(ended.count(), 1);
    EXPECT_FALSE(ended[0][1].toBool());
}

// The owner may drop its reference from inside upgradeDone(), while startUpdate() is still on the
// stack.
TEST_F(ExoCardUpgraderTest, ListenerMayReleaseTheUpgraderWhenDone)
{
    auto upgrader = make(ExoCardUpdateType::FullUpdate);
    std::weak_ptr<ExoCardUpgrader> watch = upgrader;
    // Captured by reference, so the reset clears the test's own pointer and not a copy of it.
    finished.onDone = [&upgrader] { upgrader.reset(); };
    // The temporary from lock() keeps the object alive until this statement ends. After that the
    // weak pointer must have expired, which shows that neither the slot nor the card still holds
    // the upgrader.
    watch.lock()->startUpdate();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(finished.done, std::vector<unsigned long>{1});
}

// The context with the real settings: an image the user chose stands in for the shipped one
// while the upgrader lives.
class CardUpgradeContextTest : public ExoCardUpgraderTest
{
protected:
    // Null means that the settings have no TIVA image for this card type; the tests use that to
    // tell whether a chosen image is registered at the moment.
    std::shared_ptr<Quorvel::EXO::IExoFirmwareFile> shippedTiva()
    {
        return settings->updateFileFor(ExoCardType::LineIn, CardUpdateTarget::Tiva);
    }

    ExoFirmwareImages images;
    // Separate from the fake settings inside the card state, so a chosen image shows up only in
    // lookups made through this object.
    std::shared_ptr<Kestrune::Core::ExoSettings> settings =
        std::make_shared<Kestrune::Core::ExoSettings>(std::make_shared<FakeConsoleSettings>());
};

// The fake slot does not ask for a TIVA update here, so the write can only come from the context:
// a chosen image is written even when the card counts as up to date.
TEST_F(CardUpgradeContextTest, ChosenImageIsWrittenToAnUpToDateCardAndRemovedAfterwards)
{
    const QString chosen = images.writeElsewhere(QStringLiteral("mine.bin"), ExoFirmwareImages::tivaImage(9));
    ASSERT_EQ(shippedTiva(), nullptr);
    auto context = std::make_shared<CardUpgradeContext>(settings, ExoCardType::LineIn, CardUpdateTarget::Tiva, chosen);
    EXPECT_TRUE(context->registered());
    // Moving the context leaves the upgrader as its owner, which ties the registered image to the
    // upgrader's lifetime.
    auto upgrader = make(ExoCardUpdateType::TivaUpdate, std::move(context));
    EXPECT_NE(shippedTiva(), nullptr);

    upgrader->startUpdate();
    EXPECT_EQ(takeLines(), Lines{"Start TIVA update..."});
    EXPECT_EQ(slot->updates, std::vector<CardUpdateTarget>{CardUpdateTarget::Tiva});

    upgrader->updatingFinished(CardUpdateTarget::Tiva, 2, true);
    EXPECT_EQ(finished.done, std::vector<unsigned long>{1});
    // The library still holds the upgrader as its listener until it lets go.
    EXPECT_NE(shippedTiva(), nullptr);
    // The slot's reference and the local one both have to go. With the last of them the upgrader
    // releases its context, and the lookup gives null again.
    slot->updateListener.reset();
    upgrader.reset();
    EXPECT_EQ(shippedTiva(), nullptr);
}

// A path that does not exist is met with a warning and a failed end, and the listener is still
// told, so the owner can release the upgrader.
TEST_F(CardUpgradeContextTest, MissingChosenFileWritesNothing)
{
    const QString missing = images.path(QStringLiteral("not-there.bin"));
    auto upgrader = make(ExoCardUpdateType::TivaUpdate,
                         std::make_shared<CardUpgradeContext>(settings, ExoCardType::LineIn, CardUpdateTarget::Tiva,
                                                              missing));
    QSignalSpy ended(card.get(), &Kestrune::Core::ExoCard::updateFinishedChanged);
    upgrader->startUpdate();

    EXPECT_TRUE(slot->updates.empty());
    ASSERT_FALSE(logger->entries.empty());
    EXPECT_EQ(logger->entries.front().level, LogLevel::Warning);
    // Only the path is searched for, so the rest of the warning may be worded freely.
    EXPECT_NE(logger->entries.front().text.find(missing.toStdString()), std::string::npos);
    EXPECT_EQ(logger->entries.back().text, "EXO card upgrade finished.");
    ASSERT_EQ(ended.count(), 1);
    EXPECT_FALSE(ended[0][1].toBool());
    EXPECT_EQ(finished.done, std::vector<unsigned long>{1});
}

// The first context for a card type and target keeps its place. One that was refused must not
// remove the other's image when it is destroyed.
TEST_F(CardUpgradeContextTest, RefusedContextLeavesTheOtherOverrideInPlace)
{
    const QString first = images.writeElsewhere(QStringLiteral("first.bin"), ExoFirmwareImages::tivaImage(4));
    const QString second = images.writeElsewhere(QStringLiteral("second.bin"), ExoFirmwareImages::tivaImage(5));
    auto holder = std::make_shared<CardUpgradeContext>(settings, ExoCardType::LineIn, CardUpdateTarget::Tiva, first);
    {
        // Lives only in this block, so its destructor has run before the image is looked up below.
        CardUpgradeContext refused(settings, ExoCardType::LineIn, CardUpdateTarget::Tiva, second);
        EXPECT_FALSE(refused.registered());
    }
    const auto image = shippedTiva();
    ASSERT_NE(image, nullptr);
    // Version 4 belongs to the first file; 5 would mean that the refused context had replaced it.
    EXPECT_EQ(image->version(), 4u);
    holder.reset();
    // The lookup is null even though the local pointer still keeps the old image object alive.
    EXPECT_EQ(shippedTiva(), nullptr);
}

// A chosen file that cannot be written ends the update failed with the reason, for the user
// to be told what is wrong with the file; nothing is written and no plain failure, whose
// advice is to try again, is raised. An image of nothing but its version marker is one.
TEST_F(CardUpgradeContextTest, AChosenFileThatCannotBeWrittenEndsTheUpdateWithTheReason)
{
    // The length is given because the data contains a zero byte: seven letters, the separator and
    // one version byte make 9. Without it the array would stop after "version".
    const QString chosen = images.writeElsewhere(QStringLiteral("marker.bin"), QByteArray("version\0\x05", 9));
    auto upgrader = make(ExoCardUpdateType::TivaUpdate,
                         std::make_shared<CardUpgradeContext>(settings, ExoCardType::LineIn, CardUpdateTarget::Tiva,
                                                              chosen));
    // The centre is shared by the whole process, and a spy counts only what is emitted after it
    // was created, so both spies are made just before the update starts.
    Kestrune::Core::NotificationCenter* center = Kestrune::Core::NotificationCenter::instance();
    QSignalSpy refused(center, &Kestrune::Core::NotificationCenter::notifyTivaUpdateRefused);
    QSignalSpy failed(center, &Kestrune::Core::NotificationCenter::notifyTivaUpdateFinished);
    QSignalSpy ended(card.get(), &Kestrune::Core::ExoCard::updateFinishedChanged);
    upgrader->startUpdate();

    EXPECT_TRUE(slot->updates.empty());
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused[0][0].toUInt(), 2u);
    EXPECT_EQ(refused[0][1].toString(), chosen);
    EXPECT_EQ(refused[0][2].toString(), "it holds nothing but its version marker (\"version\", one separating byte and "
                                         "the version): there is nothing to write to a card.");
    // A refusal takes the place of the ordinary finish notification, so the user does not get
    // both.
    EXPECT_EQ(failed.count(), 0);
    // The card state and the listener still see a normal failed end, whichever notification was
    // raised.
    ASSERT_EQ(ended.count(), 1);
    EXPECT_FALSE(ended[0][1].toBool());
    EXPECT_EQ(finished.done, std::vector<unsigned long>{1});
}

// The factory passes the number and type through as given, and the new card starts without
// sockets.
TEST(ExoCardFactoryTest, MakesAnEmptyCardOnTheExpansionPort)
{
    const auto card = Kestrune::Core::ExoCardFactory().createExoCard(3, Kestrune::Core::CardType(7));
    ASSERT_NE(std::dynamic_pointer_cast<KestruneCore::Card>(card), nullptr);
    EXPECT_EQ(card->cardNumber(), 3);
    EXPECT_EQ(card->cardType(), Kestrune::Core::CardType(7));
    EXPECT_EQ(card->socketCount(), 0u);
}
