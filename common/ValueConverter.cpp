/*
 * Maps an integer flag to a bool; 2 with a default of true gives true.
 */
#include "common/ValueConverter.h"

namespace Common {

bool ValueConverter::convertIntToBoolOrUseDefault(int value, bool defaultValue)
{
    switch (value) {
    case 0:
        return false;
    case 1:
        return true;
    default:
        return defaultValue;
    }
}

} // namespace Common
