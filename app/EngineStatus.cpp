/*
 * Mirrors the engine's sync source and sample rates into fields that getters return. The
 * constructor connects the engine's change signals to slots that run later in this object's
 * thread, then fills the fields once. Each slot compares a fresh reading with its field and
 * notifies only on a difference. Without engine information the fields keep their zero defaults.
 */
#include "app/EngineStatus.h"

#include "engine/manager/EngineInfo.h"
#include "engine/manager/IEngine.h"

using Kestrune::Core::EngineInfo;

// m_info is read through m_engine, since the parameter has been moved from by then; this relies on
// the class declaring m_engine before m_info.
EngineStatus::EngineStatus(std::shared_ptr<Kestrune::Core::IEngine> engine, QObject* parent)
    : QObject(parent)
    , m_engine(std::move(engine))
    , m_info(m_engine ? m_engine->engineInfo() : nullptr)
{
    if (!m_info) {
        qWarning("EngineStatus: no engine information, the engine state is not shown");
        return;
    }

    // The information lives in the engine thread: its signals arrive queued and only say
    // that something changed; the value is read here, in the GUI thread.
    const auto follow = [this](auto signal, auto slot) {
        connect(m_info, signal, this, slot, Qt::QueuedConnection);
    };
    follow(&EngineInfo::masterSampleRateChanged, [this] {
        update(m_masterSampleRate, &EngineInfo::masterSampleRate, &EngineStatus::masterSampleRateChanged);
    });
    follow(&EngineInfo::wordClockSampleRateChanged, [this] {
        update(m_wordClockSampleRate, &EngineInfo::wordClockSampleRate, &EngineStatus::wordClockSampleRateChanged);
    });
    follow(&EngineInfo::localAesSampleRateChanged, [this] {
        update(m_localAesSampleRate, &EngineInfo::localAesSampleRate, &EngineStatus::localAesSampleRateChanged);
    });
    follow(&EngineInfo::exo1SampleRateChanged, [this] {
        update(m_exo1SampleRate, &EngineInfo::exo1SampleRate, &EngineStatus::exo1SampleRateChanged);
    });
    follow(&EngineInfo::exo2SampleRateChanged, [this] {
        update(m_exo2SampleRate, &EngineInfo::exo2SampleRate, &EngineStatus::exo2SampleRateChanged);
    });
    follow(&EngineInfo::syncSourceOptionChanged, [this] { updateSyncSource(); });

    // Read after connecting, so a change in between still queues a slot; if the value was already
    // picked up here, that slot finds it equal and stays silent.
    m_masterSampleRate = m_info->masterSampleRate();
    m_wordClockSampleRate = m_info->wordClockSampleRate();
    m_localAesSampleRate = m_info->localAesSampleRate();
    m_exo1SampleRate = m_info->exo1SampleRate();
    m_exo2SampleRate = m_info->exo2SampleRate();
    m_currentSyncSource = static_cast<int>(m_info->syncSourceOption());
}

EngineStatus::~EngineStatus() = default;

int EngineStatus::currentSyncSource() const { return m_currentSyncSource; }
float EngineStatus::masterSampleRate() const { return m_masterSampleRate; }
float EngineStatus::wordClockSampleRate() const { return m_wordClockSampleRate; }
float EngineStatus::localAesSampleRate() const { return m_localAesSampleRate; }
float EngineStatus::exo1SampleRate() const { return m_exo1SampleRate; }
float EngineStatus::exo2SampleRate() const { return m_exo2SampleRate; }

// Several queued changes can collapse into one: if a rate goes from 48000 to 44100 and back before
// the first slot runs, both calls read 48000 and nothing is emitted.
template <typename T>
void EngineStatus::update(T& shown, T (EngineInfo::*read)() const, void (EngineStatus::*changed)())
{
    const T value = (m_info->*read)();
    if (value == shown)
        return;
    shown = value;
    emit(this->*changed)();
}

void EngineStatus::updateSyncSource()
{
    // update() does not fit here, because the stored int is cast from the option's own type.
    const int source = static_cast<int>(m_info->syncSourceOption());
    if (source == m_currentSyncSource)
        return;
    m_currentSyncSource = source;
    emit currentSyncSourceChanged();
}
