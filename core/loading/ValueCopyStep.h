#pragma once

#include "core/loading/IValueCopyStep.h"

#include <memory>
#include <utility>

namespace Kestrune::Core {

// Fills one record value from the object: Source reads the object (its Property's value
// or its getter), RecordSetter writes the record.
template <typename Entity, typename EntityData, typename Source, typename RecordSetter>
class ValueCopyStep final : public IValueCopyStep<Entity, EntityData>
{
public:
    ValueCopyStep(Source source, RecordSetter setter)
        : m_source(std::move(source))
        , m_setter(setter)
    {
    }

    void copyValue(Entity* entity, EntityData& data) const override { (data.*m_setter)(m_source(entity)); }

private:
    Source m_source;
    RecordSetter m_setter;
};

template <typename Entity, typename EntityData, typename Source, typename RecordSetter>
std::unique_ptr<IValueCopyStep<Entity, EntityData>> makeValueCopyStep(Source source, RecordSetter setter)
{
    return std::make_unique<ValueCopyStep<Entity, EntityData, Source, RecordSetter>>(std::move(source), setter);
}

} // namespace Kestrune::Core
