/*
 * Declares a macro that keeps its own id but reads its indexes from a weakly held record, so it
 * never keeps that record alive.
 */
#pragma once

#include "core/session/IMacro.h"

namespace KestruneCore {

class Macro : public IMacro
{
    Q_OBJECT

public:
    explicit Macro(quint16 id, QObject* parent = nullptr);

    quint16 id() const override;
    int macroIndex() const override;
    void setMacroIndex(int macroIndex) override;
    int modelIndex() const override;
    void setModelIndex(int modelIndex) override;
    void setData(const std::weak_ptr<IMacroData>& data) override;

private:
    quint16 m_id;
    std::weak_ptr<IMacroData> m_data;
};

} // namespace KestruneCore
