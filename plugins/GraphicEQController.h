#pragma once

#include "plugins/api/IGraphicEQController.h"

#include <QObject>

namespace KestruneCore {
class IGraphicEqualiser;
class IGraphicEqualiserModel;
} // namespace KestruneCore

namespace Kestrune::Core {

class IGraphicEqualiserBand;

// The session's graphic equalisers as plug-ins see them. Every call finds its equaliser by
// number again; changes are request signals that run in the model's thread.
class GraphicEQController : public QObject, public Kestrune::IGraphicEQController
{
    Q_OBJECT
    Q_INTERFACES(Kestrune::IGraphicEQController)

public:
    explicit GraphicEQController(KestruneCore::IGraphicEqualiserModel* graphicEqualisers);
    ~GraphicEQController() override = default;

    BandGains gainsOf(quint16 equaliserNumber) const override;
    bool isEnabled(quint16 equaliserNumber) const override;
    void setBandGain(quint16 equaliserNumber, quint8 band, float gain) override;
    float getBandGain(quint16 equaliserNumber, quint8 band) override;
    void setEnabled(quint16 equaliserNumber, bool enabled) override;
    void flatten(quint16 equaliserNumber) override;

signals:
    void setGraphicEQEnabledRequest(quint16 geq_num, bool is_enabled);
    void setGraphicEQFlattenRequest(quint16 geq_num);
    void setGraphicEQBandGainRequest(quint16 geq_num, quint8 band, float new_gain);

private:
    // The first equaliser with the number; null entries are skipped.
    // The look-ups take the model rather than the controller: a request queued to the model's
    // thread captures only the model, so it runs as meant when the plug-ins have gone meanwhile.
    static KestruneCore::IGraphicEqualiser* findGraphicEqualiser(KestruneCore::IGraphicEqualiserModel* model,
                                                                 quint16 equaliserNumber);
    static Kestrune::Core::IGraphicEqualiserBand* findBand(KestruneCore::IGraphicEqualiserModel* model,
                                                           quint16 equaliserNumber, quint8 band);

    KestruneCore::IGraphicEqualiserModel* m_graphicEqualisers;
};

} // namespace Kestrune::Core
