#pragma once

#include "ui/scene/GainIndicatorItem.h"

namespace Quorvel {

// A gain in dB as a thin bar whose length follows a fader law, over a background, with a
// mark at the law's 0 dB position; it draws as the scene's own gain indicator does and
// repaints on every change, shown or not.
class QuickGainIndicator : public Common::GainIndicatorItem
{
    Q_OBJECT

public:
    explicit QuickGainIndicator(QQuickItem* parent = nullptr);
};

} // namespace Quorvel
