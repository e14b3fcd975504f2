#pragma once

#include <QtGlobal>

namespace KestruneCore {

// The stored record of one placed macro; a setter writes the row back.
class IMacroData
{
public:
    virtual ~IMacroData() = default;

    virtual quint16 id() const = 0;
    virtual int macroIndex() const = 0;
    virtual void setMacroIndex(int macroIndex) = 0;
    // The position on the macro bar.
    virtual int modelIndex() const = 0;
    virtual void setModelIndex(int modelIndex) = 0;
};

} // namespace KestruneCore
