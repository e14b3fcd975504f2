/*
 * Declares the builder that ties an engine channel id to the OSC address of that channel's input.
 */
#pragma once

#include "core/console/IInputOscAddressBuilder.h"

namespace KestruneCore {

class InputOscAddressBuilder : public QObject, public IInputOscAddressBuilder
{
    Q_OBJECT
    Q_INTERFACES(KestruneCore::IInputOscAddressBuilder KestruneCore::IOscAddressBuilder)

public:
    static const QString Word;

    InputOscAddressBuilder(quint16 id, const Common::OscAddress& base, QObject* parent);

    quint16 engineChannelId() const override;
    Common::OscAddress build() override;
    IOscAddressBuilder* leftAudioReceiverAddressBuilder() override;

private:
    const quint16 m_id;
    // Held by value, so the caller's base address need not outlive the builder.
    const Common::OscAddress m_base;
};

} // namespace KestruneCore
