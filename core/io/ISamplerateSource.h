#pragma once

#include "core/io/SampleRate.h"

#include <QObject>

#include <memory>

namespace Kestrune::Core {

class ISessionData;

// The one place where the session's sample rate is read and changed; the value itself
// lives in the session record.
class ISamplerateSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ISamplerateSource() override = default;

    virtual SampleRate sampleRate() const = 0;
    virtual void setSampleRate(SampleRate sampleRate) = 0;
    virtual void setData(const std::weak_ptr<ISessionData>& data) = 0;

signals:
    void sampleRateChanged(Kestrune::Core::SampleRate new_samplerate);
};

} // namespace Kestrune::Core
