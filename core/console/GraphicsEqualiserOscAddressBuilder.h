/*
 * Keeps a base address and an equaliser number that cannot change after construction; the three
 * addresses are derived from them on demand and not stored.
 */
#pragma once

#include "core/console/IGraphicsEqualiserOscAddressBuilder.h"

#include <QObject>

namespace KestruneCore {

class GraphicsEqualiserOscAddressBuilder : public QObject, public IGraphicsEqualiserOscAddressBuilder
{
public:
    GraphicsEqualiserOscAddressBuilder(const Common::OscAddress& base, quint16 equaliserNumber, QObject* parent);

    quint16 equaliserNumber() const override;
    Common::OscAddress build() override;
    Common::OscAddress buildAudioInput() override;
    Common::OscAddress buildAudioOutput() override;

private:
    const Common::OscAddress m_base;
    // Used as given, without a range check, both in the address and when read back.
    const quint16 m_equaliserNumber;
};

} // namespace KestruneCore
