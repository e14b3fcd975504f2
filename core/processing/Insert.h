/*
 * Declares the insert as both a controllable block and a copy source for other inserts. Its
 * identity (address, engine ids, channel and insert type) is fixed at construction, while switch
 * and trims are kept in properties of the base class.
 */
#pragma once

#include "core/processing/IInsert.h"

#include <memory>

namespace KestruneCore {

class IReceiverSocket;

class Insert : public IInsert
{
    Q_OBJECT

public:
    // The receiver belongs to its Qt parent; the insert owns the source.
    Insert(IConsoleState* consoleState, const Common::OscAddress& address, quint16 engineChannelId,
           quint16 channelNumber, ChannelType channelType, InsertType insertType, quint8 engineInsertNumber,
           Kestrune::Core::DataLoadScope loadScope, IAudioReceiver* audioReceiver,
           std::unique_ptr<Kestrune::Core::IAudioSource> audioSource, QObject* parent = nullptr);
    // Out of line, so that the source's full type is needed only in the implementation.
    ~Insert() override;

    quint16 engineChannelId() const override;
    quint8 engineInsertNumber() const override;
    quint16 channelNumber() const override;
    ChannelType channelType() const override;
    InsertType insertType() const override;
    void setStereoMode(Kestrune::Core::ChannelMode mode) override;
    void setEnabled(bool enabled) override;
    void setSendTrim(float trim) override;
    void setReturnTrim(float trim) override;
    IAudioReceiver* audioReceiver() const override;
    Kestrune::Core::IAudioSource* audioSource() const override;
    void copy(const Kestrune::Core::ICopyableInsert& source, const Kestrune::Core::InsertCopyScope& scope) override;
    bool enabled() const override;
    float sendTrim() const override;
    float returnTrim() const override;
    Common::OscAddress address() const override;

    void setDefaults() override;

private:
    // Called by the constructor for recording inserts alone; an expired socket is accepted and
    // ignored.
    void switchOffWhenReturnLosesItsSource(const std::weak_ptr<IReceiverSocket>& leftReturn);

    const Common::OscAddress m_address;
    const quint16 m_engineChannelId;
    const quint16 m_channelNumber;
    const ChannelType m_channelType;
    const InsertType m_insertType;
    const quint8 m_engineInsertNumber;
    // Not deleted here, and may be null.
    IAudioReceiver* m_audioReceiver;
    // Owned and possibly null; audioSource() lends out a plain pointer that is valid only while
    // the insert lives.
    std::unique_ptr<Kestrune::Core::IAudioSource> m_audioSource;
};

} // namespace KestruneCore
