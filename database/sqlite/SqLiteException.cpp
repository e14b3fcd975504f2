/*
 * Carries a failed SQLite call as a message for the base class plus two result codes, which are
 * set at construction and only read afterwards.
 */
#include "database/sqlite/SqLiteException.h"

#include <utility>

namespace Kestrune {
namespace Database {

SqLiteException::SqLiteException(std::string message, int errorCode, int extendedErrorCode)
    : SessionFileException(std::move(message))
    , m_errorCode(errorCode)
    , m_extendedErrorCode(extendedErrorCode)
{
}

int SqLiteException::errorCode() const
{
    return m_errorCode;
}

int SqLiteException::extendedErrorCode() const
{
    return m_extendedErrorCode;
}

} // namespace Database
} // namespace Kestrune
