/*
 * Rounds a value to hundredths, then writes its shortest decimal text.
 */
#include "decimal_keys.h"

#include "number_text.h"

#include <cmath>

QString decimalKey(double value)
{
    return decimalText(std::round(value * 100) / 100);
}
