/*
 * Declares one graphic equaliser: an output trim and an on/off state of its own, around a fixed
 * set of bands, two meters and two sockets that are built beforehand and passed in. Band gains are
 * not held here but in the band objects, which callers reach through the band list. Trim and
 * on/off state each pair a public setter with a private store method that also takes a ganging
 * mode.
 */
#pragma once

#include "core/processing/IGraphicEqualiser.h"

namespace KestruneCore {

class IGangControllerFactory;

// Answers to its interface's meta-object: it adds no signals of its own.
class GraphicEqualiser : public IGraphicEqualiser
{
public:
    // Symmetrical around the starting trim of 0.
    static constexpr float MinimumOutputTrim = -18.0f;
    static constexpr float MaximumOutputTrim = 18.0f;

    GraphicEqualiser(IConsoleState* consoleState, const Common::OscAddress& address, quint16 equaliserNumber,
                     const std::vector<Kestrune::Core::IGraphicEqualiserBand*>& bands,
                     const std::shared_ptr<IMeter>& inputMeter, const std::shared_ptr<IMeter>& outputMeter,
                     const std::shared_ptr<IReceiverSocket>& audioInput,
                     const std::shared_ptr<ISenderSocket>& audioOutput,
                     const std::shared_ptr<IGangControllerFactory>& gangControllerFactory, QObject* parent = nullptr);
    ~GraphicEqualiser() override;

    quint16 equaliserNumber() const override;
    float outputTrim() const override;
    void setOutputTrim(float trim) override;
    bool enabled() const override;
    void setEnabled(bool enabled) override;
    void flatten() override;
    const std::vector<Kestrune::Core::IGraphicEqualiserBand*>& bands() const override;
    std::shared_ptr<IMeter> inputMeter() const override;
    std::shared_ptr<IMeter> outputMeter() const override;
    std::shared_ptr<IReceiverSocket> audioInput() const override;
    std::shared_ptr<ISenderSocket> audioOutput() const override;
    IGangController<IGraphicEqualiser>* gangController() const override;
    quint64 gangId() const override;
    void setGangId(quint64 gangId) override;
    bool copyFrom(IGraphicEqualiser* source) override;
    Common::OscAddress address() const override;

    void enableSafe(bool enabled) override;
    void setDefaults() override;

private:
    void storeOutputTrim(float trim, GangingMode mode);
    void storeEnabled(bool enabled, GangingMode mode);

    const Common::OscAddress m_address;
    // Counted from 0, as the model factory numbers them: equaliser 0 has the sockets named "GEQ
    // 1".
    const quint16 m_equaliserNumber;
    float m_outputTrim = 0.0f;
    bool m_enabled = true;
    quint64 m_gangId = 0;
    // The factory fills this in band order, so the index equals the band's number. The bands get
    // the same parent as the equaliser, which therefore must not delete them.
    const std::vector<Kestrune::Core::IGraphicEqualiserBand*> m_bands;
    std::shared_ptr<IMeter> m_inputMeter;
    std::shared_ptr<IMeter> m_outputMeter;
    std::shared_ptr<IReceiverSocket> m_audioInput;
    std::shared_ptr<ISenderSocket> m_audioOutput;
    // Owned by this object alone, so the raw pointer from gangController() must not be kept beyond
    // the equaliser's life.
    std::unique_ptr<IGangController<IGraphicEqualiser>> m_gangController;
};

} // namespace KestruneCore
