#pragma once

#include "common/IOscEntity.h"

#include <QObject>

namespace KestruneCore {

class IGraphicEqualiser;

// The graphic equalisers of a session, in equaliser-number order.
class IGraphicEqualiserModel : public QObject, public Common::IOscEntity
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Null when the index is negative or not below the count.
    virtual IGraphicEqualiser* graphicEq(int index) const = 0;
    virtual int graphicEqCount() const = 0;
};

} // namespace KestruneCore
