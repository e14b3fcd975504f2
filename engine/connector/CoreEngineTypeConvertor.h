#pragma once

#include "engine/connector/ICoreEngineTypeConvertor.h"

#include <QObject>

namespace UserInterface {

// The console model numbers its effects 1..31 by family; the engine numbers them by the
// effect it runs, so the three chorus types share one engine effect.
class CoreEngineTypeConvertor : public QObject, public ICoreEngineTypeConvertor
{
    Q_OBJECT

public:
    explicit CoreEngineTypeConvertor(QObject* parent = nullptr);

    // None, and any value outside the model's enumeration, unloads the slot.
    EMS::ConsoleMessage::FxType convertToEngineType(KestruneCore::EffectType type) const override;
};

} // namespace UserInterface
