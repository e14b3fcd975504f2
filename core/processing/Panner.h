/*
 * Declares the IPanner implementation whose identity is fixed at construction and whose pan values
 * live in properties of the base.
 */
#pragma once

#include "core/processing/IPanner.h"

namespace Kestrune::Core {

class Panner : public IPanner
{
    Q_OBJECT

public:
    Panner(KestruneCore::IConsoleState* consoleState, quint16 parentId, quint16 engineChannelId, quint16 channelNumber,
           KestruneCore::ChannelType channelType, PanType panType, QObject* parent = nullptr);

    quint16 parentId() const override;
    quint16 engineChannelId() const override;
    quint16 channelNumber() const override;
    KestruneCore::ChannelType channelType() const override;
    PanType panType() const override;
    // Takes over only the parts the scope selects, and never the identity of the source.
    void copy(const ICopyablePanner& source, const PanCopyScope& scope) override;
    float balance() const override;
    float lcrBlend() const override;
    float lrmSendGain() const override;

    void setDefaults() override;

private:
    // Const like the fields below it, so a panner stays with one parent and channel for life.
    const quint16 m_parentId;
    const quint16 m_engineChannelId;
    const quint16 m_channelNumber;
    const KestruneCore::ChannelType m_channelType;
    const PanType m_panType;
};

} // namespace Kestrune::Core
