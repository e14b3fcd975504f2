#pragma once

// Complete, so that the creation signal registers its argument type on first use.
#include "core/effects/IEffect.h"

#include <QObject>

namespace KestruneCore {

class IConsoleState;

// Builds one effect slot with its address, sockets, meters and socket names.
class IEffectFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The slot belongs to the given parent.
    virtual IEffect* createEffect(IConsoleState* consoleState, QObject* parent) = 0;

signals:
    void effectCreated(KestruneCore::IEffect* effect);
};

} // namespace KestruneCore
