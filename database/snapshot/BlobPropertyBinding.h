#pragma once

#include "database/snapshot/PropertyBinding.h"

#include <QByteArray>

#include <string>

namespace Kestrune {
namespace Database {

// A byte-string value column pair bound as BLOBs, so that the bytes travel unchanged,
// zero bytes included; a plain byte-string binding would write them as text.
template <typename SqlData, typename Member>
struct BlobPropertyBinding : PropertyBinding<SqlData, Member, std::string>
{
    void bind(const SqlData& record, SqlQueryParameters& parameters) const
    {
        const auto& property = record.*(this->member);
        parameters.bind<QByteArray>(this->columnNames.parameter, toBlob(property.value));
        parameters.bind<QByteArray>(this->columnNames.savedParameter, toBlob(property.savedValue));
    }

    void bindWritten(const SqlData& record, const SqlPropertyWrites& written, bool saved,
                     SqlQueryParameters& parameters, std::string& assignments) const
    {
        const auto& property = record.*(this->member);
        if (!written.contains(&property))
            return;
        parameters.bind<QByteArray>(this->columnNames.parameter, toBlob(property.value));
        this->assignWritten(saved, assignments);
    }

    static QByteArray toBlob(const std::string& bytes)
    {
        return QByteArray(bytes.data(), static_cast<int>(bytes.size()));
    }
};

} // namespace Database
} // namespace Kestrune
