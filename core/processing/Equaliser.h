/*
 * Describes a channel equaliser that is both an editable block and a source other equalisers can
 * copy from. Its identity, band list and pass-band pointer are const, so callers meet the same
 * bands for its whole life. What changes is the inherited on/off property and the values inside
 * the bands.
 */
#pragma once

#include "core/processing/IEqualiser.h"

#include <memory>

namespace KestruneCore {

class Equaliser : public IEqualiser
{
    Q_OBJECT

public:
    // The bands and the pass-band are QObject children of the factory's parent, not ours.
    Equaliser(IConsoleState* consoleState, quint16 engineChannelId, quint16 channelNumber, ChannelType channelType,
              const std::vector<IEqualiserBand*>& bands, IPassband* passband,
              std::unique_ptr<Kestrune::Core::IAudioSource>&& outputSignals, QObject* parent = nullptr);
    ~Equaliser() override;

    quint16 engineChannelId() const override;
    quint16 channelNumber() const override;
    ChannelType channelType() const override;
    void setEnabled(bool enabled) override;
    void flatten() override;
    const std::vector<IEqualiserBand*>& equaliserBands() const override;
    IEqualiserBand* band(quint16 index) const override;
    IPassband* passband() const override;
    Kestrune::Core::IAudioSource* outputSignals() const override;
    // The reporter may be null; refused dynamics then go unreported.
    void copy(const Kestrune::Core::ICopyableEqualiser& source, const Kestrune::Core::EqualiserCopyScope& scope,
              Kestrune::Core::ICopyLimitReporter* reporter) override;

    bool enabled() const override;
    quint16 bandCount() const override;
    const Kestrune::Core::ICopyableEqualiserBand* copyableBand(quint16 index) const override;

    void setDefaults() override;

private:
    const quint16 m_engineChannelId;
    const quint16 m_channelNumber;
    const ChannelType m_channelType;
    const std::vector<IEqualiserBand*> m_bands;
    IPassband* const m_passband;
    // The one part owned here. outputSignals() only lends the raw pointer, which is valid no
    // longer than the equaliser.
    std::unique_ptr<Kestrune::Core::IAudioSource> m_outputSignals;
};

} // namespace KestruneCore
