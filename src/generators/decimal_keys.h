#pragma once

#include <QString>

// The answer key of a decimal question: the shortest text of its value, as a
// pupil writes it (8.9, 9, 5.2, 23.04; a whole difference or quotient is 5,
// not 5.0). Every answer of the decimal page has at most two decimals, so the
// value is first rounded to hundredths: that takes away the binary error of
// double arithmetic, which a difference such as 6.4 − 6.3 makes visible even
// in fifteen significant digits (0.100000000000001).
QString decimalKey(double value);
