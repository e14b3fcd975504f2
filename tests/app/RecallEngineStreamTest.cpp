#include "tests/support/QStringPrinter.h"

#include "tests/app/RecallSessionFile.h"
#include "tests/app/StartedRootFixture.h"
#include "tests/support/RecordingEngineConnection.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace RecallSessionFile;

// What the program sent its engine for the recall below, recorded before the hand-over of
// console messages to the engine thread was reworked: the number of frames and the SHA-256
// of the frames, numbered from one, polls left out.
constexpr int kRecordedFrames = 27431;
constexpr const char* kRecordedSha256 = "9a9334daebf48779657278e874cce360b090bfc6d9c38816a37f3e049a795880";

// Every frame written after `recording` was installed, until no frame but a poll has come
// for `quietMs`; polls left out, numbered again from one in the order sent.
QByteArrayList framesUntilQuiet(const std::shared_ptr<LockedRecording>& recording, int quietMs)
{
    QByteArrayList frames;
    bool written = false;
    QElapsedTimer quiet;
    QElapsedTimer bound;
    quiet.start();
    bound.start();
    while ((!written || quiet.elapsed() < quietMs) && bound.elapsed() < 20000) {
        settle(20);
        for (const QByteArray& batch : recording->take()) {
            written = true;
            for (const QByteArray& frame : RecordingEngineConnection::framesOf(batch)) {
                const EMS::EngineMessage message(frame);
                if (isPoll(message))
                    continue;
                frames << frame;
                quiet.restart();
            }
        }
    }
    return frames;
}

QByteArray renumbered(const QByteArrayList& frames)
{
    QByteArray stream;
    quint16 sequence = 0;
    for (const QByteArray& frame : frames)
        stream += EMS::EngineMessage(frame).toSerialStream(++sequence);
    return stream;
}

using RecallEngineStreamTest = StartedRootFixture;

// A recall of a snapshot that differs from the console in every value, from the session file
// through the real loaders, connector and engine thread to the bytes on the engine link.
// Sends are held while the recall runs, so that the messenger's timer cannot cut the stream
// at different places from run to run.
TEST_F(RecallEngineStreamTest, ARecallSendsTheEngineTheRecordedStream)
{
    start();
    auto* sessions = resolver->resolve<UserInterface::SessionManager>(owner.get());
    auto* snapshots = resolver->resolve<KestruneCore::SnapshotManager>(owner.get());
    ASSERT_TRUE(sessions && snapshots);
    sessions->loadAutosaveSession();

    const QString path = home.filePath(QStringLiteral("Recall.session"));
    ASSERT_TRUE(write(*resolver, owner.get(), path, 3));
    open(sessions, path);
    EngineTap tap(*resolver);
    ASSERT_TRUE(tap.isValid());

    // What the open sent goes out first, and polls alone follow.
    const QByteArrayList opened = framesUntilQuiet(tap.recordAndRelease(), 500);
    EXPECT_FALSE(opened.isEmpty());

    tap.hold();
    snapshots->loadSnapshot(2);
    snapshots->waitForSnapshotLoadToFinish();
    settle(500);
    // The link takes a batch every few milliseconds; a pause this long means it is done,
    // even on a loaded machine.
    const QByteArrayList frames = framesUntilQuiet(tap.recordAndRelease(), 2000);

    // The frames are kept as the messenger built them: parsing and building one again with
    // its own number gives the same bytes.
    for (const QByteArray& frame : frames)
        ASSERT_EQ(EMS::EngineMessage(frame).toSerialStream(EMS::EngineMessage(frame).header().sequence()), frame);

    const QByteArray stream = renumbered(frames);
    const QByteArray sha = QCryptographicHash::hash(stream, QCryptographicHash::Sha256).toHex();
    EXPECT_GT(frames.size(), 1000) << "the snapshot differs in every value";
    if (frames.size() != kRecordedFrames || sha != kRecordedSha256) {
        QFile out(QDir::temp().filePath(QStringLiteral("recall-engine-stream.bin")));
        if (out.open(QIODevice::WriteOnly))
            out.write(stream);
        ADD_FAILURE() << "frames " << frames.size() << ", sha256 " << sha.toStdString() << "; stream written to "
                      << out.fileName().toStdString();
    }
}

} // namespace
