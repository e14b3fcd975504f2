#pragma once

#include "database/sqlite/SessionFileException.h"

namespace Kestrune {
namespace Database {

// An SQLite call failed. The codes are SQLite's own, or -1 where this layer found the
// error itself (for example a column the result does not have).
class SqLiteException : public SessionFileException
{
public:
    static constexpr int LayerError = -1;

    SqLiteException(std::string message, int errorCode, int extendedErrorCode);

    int errorCode() const;
    int extendedErrorCode() const;

private:
    int m_errorCode;
    int m_extendedErrorCode;
};

} // namespace Database
} // namespace Kestrune
