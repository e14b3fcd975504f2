/*
 * Declares the root address builder of a channel, from which the builders of its blocks are
 * obtained. It is a QObject so that it can own the builders it returns, and its parent decides how
 * long the whole tree lives.
 */
#pragma once

#include "core/console/IChannelOscAddressBuilder.h"

namespace KestruneCore {

class ChannelOscAddressBuilder : public QObject, public IChannelOscAddressBuilder
{
    Q_OBJECT
    Q_INTERFACES(KestruneCore::IChannelOscAddressBuilder KestruneCore::IOscAddressBuilder)

public:
    // Built during static initialisation, so static initialisers in other source files must not
    // rely on them being ready.
    static const QString TubeWord;
    static const QString PanWord;

    ChannelOscAddressBuilder(const Common::OscAddress& base, quint16 id, QObject* parent);

    quint16 engineChannelId() const override;
    Common::OscAddress build() override;
    IInputOscAddressBuilder* inputAddressBuilder() override;
    IOscAddressBuilder* valvoraOscAddressBuilder() override;
    IOutputOscAddressBuilder* outputAddressBuilder() override;
    IInsertOscAddressBuilder* preProcessingInsertOscBuilder() override;
    IInsertOscAddressBuilder* postProcessingInsertOscBuilder() override;
    IInsertOscAddressBuilder* recordingInsertOscBuilder() override;
    IOscAddressBuilder* panAddressBuilder() override;
    IChannelBusSendsAddressBuilder* channelBusSendsAddressBuilder() override;
    IEqualiserOscAddressBuilder* equaliserAddressBuilder() override;
    IDynamicsOscAddressBuilder* dynamicsAddressBuilder() override;

private:
    // Fixed at construction, so the builders handed out agree on id and address prefix.
    const quint16 m_id;
    const Common::OscAddress m_base;
    const QString m_idText;
};

} // namespace KestruneCore
