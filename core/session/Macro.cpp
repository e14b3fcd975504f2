/*
 * A macro with a fixed id whose two indexes live in a record it only observes. Getters read
 * through to the record and setters write to it.
 */
#include "core/session/Macro.h"

#include "core/session/IMacroData.h"

namespace KestruneCore {

namespace {

constexpr int NoIndex = -1;

} // namespace

Macro::Macro(quint16 id, QObject* parent)
    : IMacro(parent)
    , m_id(id)
{
}

quint16 Macro::id() const
{
    return m_id;
}

int Macro::macroIndex() const
{
    auto data = m_data.lock();
    return data ? data->macroIndex() : NoIndex;
}

void Macro::setMacroIndex(int macroIndex)
{
    auto data = m_data.lock();
    // Without a record, or with a negative or unchanged index, nothing is written and no signal is
    // sent.
    if (!data || macroIndex < 0 || data->macroIndex() == macroIndex)
        return;
    data->setMacroIndex(macroIndex);
    emit macroIndexChanged();
}

int Macro::modelIndex() const
{
    auto data = m_data.lock();
    return data ? data->modelIndex() : NoIndex;
}

void Macro::setModelIndex(int modelIndex)
{
    auto data = m_data.lock();
    if (!data || modelIndex < 0 || data->modelIndex() == modelIndex)
        return;
    data->setModelIndex(modelIndex);
    emit modelIndexChanged();
}

void Macro::setData(const std::weak_ptr<IMacroData>& data)
{
    m_data = data;
    // Both are announced without comparing, since a new record may change either index.
    emit macroIndexChanged();
    emit modelIndexChanged();
}

} // namespace KestruneCore
