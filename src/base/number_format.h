#pragma once
// Number patterns as the reports write them ("0.00", "##.#", "#.##%", "0").
//   '0' a digit always written, '#' a digit written only when significant, '.' the place of the
//   decimal separator (written only when a decimal digit follows); other characters are copied.
// The value is first taken to 15 significant decimal digits (what a double holds faithfully), then
// rounded half up to the pattern's decimals, so 2.675 with "0.00" gives 2.68 and not 2.67.

#include <string>
#include <string_view>

namespace scribwell {

std::string FormatNumber(std::string_view pattern, double value, char decimalSeparator = '.');

// The decimal separator of the process locale (LC_NUMERIC), '.' in the C locale.
char LocaleDecimalSeparator();

}  // namespace scribwell
