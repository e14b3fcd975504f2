#pragma once

#include "core/io/IPortStructureConformer.h"

#include <QThread>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// Keeps every conform it is asked for (port, hardware list, type and the calling thread)
// and hands it on to the real conformer chain when one is given and forwarding is on.
class RecordingPortStructureConformer : public Kestrune::Core::IPortStructureConformer
{
public:
    struct Call
    {
        Kestrune::Core::IExoPort* port;
        std::vector<std::shared_ptr<Kestrune::Core::HardwareDevice>> hardware;
        Kestrune::Core::ConformType type;
        QThread* thread;
    };

    explicit RecordingPortStructureConformer(std::shared_ptr<Kestrune::Core::IPortStructureConformer> next = nullptr)
        : m_next(std::move(next))
    {
    }

    void conformToHardware(Kestrune::Core::IExoPort* port,
                           const std::vector<std::shared_ptr<Kestrune::Core::HardwareDevice>>& hardware,
                           Kestrune::Core::ConformType conformType) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_calls.push_back({port, hardware, conformType, QThread::currentThread()});
        }
        if (m_next && forward)
            m_next->conformToHardware(port, hardware, conformType);
    }

    // The calls so far; forgets them.
    std::vector<Call> takeCalls()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::exchange(m_calls, {});
    }

    // Off: the port is left as it is.
    bool forward = true;

private:
    std::shared_ptr<Kestrune::Core::IPortStructureConformer> m_next;
    std::mutex m_mutex;
    std::vector<Call> m_calls;
};
