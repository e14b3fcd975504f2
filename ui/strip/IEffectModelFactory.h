#pragma once

#include <QObject>

#include <vector>

namespace KestruneCore {
class IEffect;
}

namespace UserInterface {

class EffectModel;

class IEffectModelFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IEffectModelFactory() override = default;

    // One effect facade per slot, in slot order, and the model over them, all with the parent.
    virtual EffectModel* createEffectModel(const std::vector<KestruneCore::IEffect*>& effects, QObject* parent) = 0;
};

} // namespace UserInterface
