// FloatText: the one text form of a float that every label uses. At most seven significant digits, rounded
// half away from zero, trailing zeros dropped, no digit grouping, always a decimal point. Magnitudes of ten
// million or more, and non-zero magnitudes below 0.0001 (judged after rounding), take the exponent form
// "1.234568E+07" with a signed exponent of at least two digits. Zero of either sign prints "0"; the
// non-finite values print "Infinity", "-Infinity" and "NaN".
#pragma once

#include <string>

namespace ember {

std::string FloatText(float value);

} // namespace ember
