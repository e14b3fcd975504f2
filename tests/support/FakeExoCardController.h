#pragma once

#include "core/io/ExoCardController.h"
#include "tests/support/RecordingAudioSocketController.h"

// The socket controller of a slot that keeps every preamp request, as
// RecordingAudioSocketController does, instead of passing it to a card.
class FakeExoCardController : public Kestrune::Core::ExoCardController
{
public:
    void setSocketGain(quint16 id, Kestrune::SocketType type, float gain) override
    {
        recorder.setSocketGain(id, type, gain);
    }
    void setSocketPhantom(quint16 id, Kestrune::SocketType type, bool on) override
    {
        recorder.setSocketPhantom(id, type, on);
    }
    void setSocketTrim(quint16 id, Kestrune::SocketType type, float trim) override
    {
        recorder.setSocketTrim(id, type, trim);
    }
    void setSocketPad(quint16 id, Kestrune::SocketType type, bool on) override { recorder.setSocketPad(id, type, on); }
    void setSocketMicLineMode(quint16 id, Kestrune::SocketType type, bool mic) override
    {
        recorder.setSocketMicLineMode(id, type, mic);
    }
    void setSocketFrequency(quint16 id, Kestrune::SocketType type, int frequency) override
    {
        recorder.setSocketFrequency(id, type, frequency);
    }

    const QStringList& calls() const { return recorder.calls; }

private:
    RecordingAudioSocketController recorder;
};
