// Fuzz target: bytes chosen by the user as a preset file. Whatever they are, the import
// either refuses the file whole (started, one format error, finished; no preset added) or
// takes it (started, progress below 100 in rising order, one error of presets left out when
// it did not take them all, finished), keeps the session
// within its preset limit and stores only settings that read back as JSON objects.
#include "fuzz/FuzzEnvironment.h"

#include "core/console/ConsoleSettings.h"
#include "core/session/IFileProgressNotifier.h"
#include "core/session/PresetManager.h"
#include "tests/support/FakePresetRepository.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <memory>

using Kestrune::Core::FileProgressError;

namespace {

// Checks the order of what an import reports as it arrives.
class CheckingNotifier : public Kestrune::Core::IFileProgressNotifier
{
public:
    void started() override
    {
        if (m_started || m_finished)
            FuzzEnvironment::fail("started twice or after the end");
        m_started = true;
    }
    void finished() override
    {
        if (!m_started || m_finished)
            FuzzEnvironment::fail("finished without a start or twice");
        m_finished = true;
    }
    void progress(quint8 percent) override
    {
        if (!m_started || m_finished || m_error || percent > 99 || percent < m_lastPercent)
            FuzzEnvironment::fail("progress out of order or range");
        m_lastPercent = percent;
    }
    void error(FileProgressError error, const QString& detail) override
    {
        if ((error != FileProgressError::InvalidFileFormat && error != FileProgressError::PresetsLeftOut)
            || detail.isEmpty() || !m_started || m_finished || m_error)
            FuzzEnvironment::fail("an error other than one told format or left-out error inside the import");
        m_error = true;
        m_leftOut = error == FileProgressError::PresetsLeftOut;
    }

    bool m_started = false;
    bool m_finished = false;
    bool m_error = false;
    bool m_leftOut = false;
    int m_lastPercent = 0;
};

struct Desk
{
    QTemporaryDir folder{FuzzEnvironment::scratchTemplate()};
    std::shared_ptr<FakePresetRepository> repository = std::make_shared<FakePresetRepository>();
    std::shared_ptr<Kestrune::Core::ConsoleSettings> settings =
        std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr);
    Kestrune::Core::PresetManager manager{nullptr, repository, settings, nullptr, nullptr};

    Desk()
    {
        if (!folder.isValid())
            FuzzEnvironment::fail("no temporary directory");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::prepare();
    static Desk desk;

    const QString path = QDir(desk.folder.path()).filePath(QStringLiteral("chosen.presets"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            FuzzEnvironment::fail("the chosen file cannot be written");
    }
    // Every input starts from an empty session.
    desk.repository->rows.clear();
    desk.manager.onLoadSession();

    CheckingNotifier notifier;
    const bool taken = desk.manager.loadPresets(&notifier, QUrl::fromLocalFile(path).toString());
    if (!notifier.m_started || !notifier.m_finished)
        FuzzEnvironment::fail("an import of an opened file did not start and finish");
    if (taken == (notifier.m_error && !notifier.m_leftOut))
        FuzzEnvironment::fail("the answer and the reported error disagree");
    if (taken == desk.repository->rows.empty())
        FuzzEnvironment::fail("the answer and the presets added disagree");
    if (desk.repository->rows.size() > desk.settings->maxPresetCount())
        FuzzEnvironment::fail("the import went past the preset limit");
    for (const auto& row : desk.repository->rows) {
        if (!QJsonDocument::fromJson(row.second.data).isObject())
            FuzzEnvironment::fail("stored settings do not read back as an object");
    }
    return 0;
}
