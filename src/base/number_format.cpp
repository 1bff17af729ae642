/*
 * Formats a double through a pattern of 0, #, '.' and ',' placeholders between a literal prefix
 * and suffix. ParsePattern measures the required and optional digits, ScaledDigits rounds the
 * value to a digit string from its 15-significant-digit scientific text, and FormatNumber splits,
 * trims and pads that string around the caller's decimal separator. LocaleDecimalSeparator reads
 * the separator of the current C locale.
 */
#include "base/number_format.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>

namespace scribwell {
namespace {

struct PatternShape {
    std::string prefix;
    std::string suffix;
    int requiredIntegerDigits = 0;  // '0' before the point
    int requiredDecimals = 0;       // up to the last '0' after the point
    int maxDecimals = 0;            // '0' or '#' after the point
};

bool IsPlaceholder(char c) { return c == '0' || c == '#' || c == '.' || c == ','; }

// E.g. "0.00" gives one required integer digit and two required decimals, while "#.##%" requires
// none, allows two decimals and has the suffix "%"; ',' extends the placeholder run but counts no
// digit.
PatternShape ParsePattern(std::string_view pattern) {
    PatternShape shape;
    const auto first = pattern.find_first_of("0#.");
    if (first == std::string_view::npos) {
        shape.prefix = pattern;
        return shape;
    }
    auto end = first;
    while (end < pattern.size() && IsPlaceholder(pattern[end])) {
        ++end;
    }
    shape.prefix = pattern.substr(0, first);
    shape.suffix = pattern.substr(end);
    bool afterPoint = false;
    for (auto i = first; i < end; ++i) {
        const char c = pattern[i];
        if (c == '.') {
            afterPoint = true;
        } else if (afterPoint && (c == '0' || c == '#')) {
            ++shape.maxDecimals;
            if (c == '0') {
                shape.requiredDecimals = shape.maxDecimals;
            }
        } else if (c == '0') {
            ++shape.requiredIntegerDigits;
        }
    }
    return shape;
}

// Digits of |value| scaled to `decimals` places, rounded half up after taking 15 significant digits.
std::string ScaledDigits(double value, int decimals) {
    char buffer[64];
    // 2.675 prints as 2.67500000000000e+00, so with two decimals keep is 3, the digit after "267"
    // is 5 and the result is "268".
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const std::string text(buffer);
    const auto ePos = text.find('e');
    std::string mantissa = text.substr(0, 1) + text.substr(2, ePos - 2);  // 15 digits
    const int exponent = std::stoi(text.substr(ePos + 1));
    // mantissa represents d.dddd * 10^exponent; keep digits down to 10^-decimals.
    const int keep = exponent + 1 + decimals;  // number of mantissa digits kept
    // With fewer than zero kept digits the value cannot reach half the last place, e.g. 0.0001
    // with two decimals; at zero, 0.006 still rounds up to "1", one hundredth.
    if (keep < 0) {
        return "0";
    }
    std::string digits = mantissa.substr(0, std::min<std::size_t>(mantissa.size(), static_cast<std::size_t>(keep)));
    while (static_cast<int>(digits.size()) < keep) {
        digits.push_back('0');
    }
    const bool roundUp =
        static_cast<std::size_t>(keep) < mantissa.size() && mantissa[static_cast<std::size_t>(keep)] >= '5';
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        // The carry clears trailing nines and may add a digit: 9.996 with two decimals goes from
        // "999" to "1000".
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i--)] = '0';
        }
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            digits.insert(digits.begin(), '1');
        }
    }
    return digits.empty() ? "0" : digits;
}

}  // namespace

std::string FormatNumber(std::string_view pattern, double value, char decimalSeparator) {
    if (!std::isfinite(value)) {
        value = 0.0;
    }
    const PatternShape shape = ParsePattern(pattern);
    std::string digits = ScaledDigits(value, shape.maxDecimals);
    const auto width = static_cast<std::size_t>(shape.maxDecimals) + 1;
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), '0');
    }
    std::string integerPart = digits.substr(0, digits.size() - static_cast<std::size_t>(shape.maxDecimals));
    std::string decimalPart = digits.substr(integerPart.size());
    while (static_cast<int>(decimalPart.size()) > shape.requiredDecimals && !decimalPart.empty() &&
           decimalPart.back() == '0') {
        decimalPart.pop_back();
    }
    const auto firstNonZero = integerPart.find_first_not_of('0');
    // Leading zeros are dropped and re-added only up to the pattern's required count, so an
    // integer part of zero vanishes when none is required.
    integerPart = firstNonZero == std::string::npos ? std::string() : integerPart.substr(firstNonZero);
    if (static_cast<int>(integerPart.size()) < shape.requiredIntegerDigits) {
        integerPart.insert(0, static_cast<std::size_t>(shape.requiredIntegerDigits) - integerPart.size(), '0');
    }
    const bool isZero = integerPart.find_first_not_of('0') == std::string::npos &&
                        decimalPart.find_first_not_of('0') == std::string::npos;
    std::string result = shape.prefix;
    // The sign follows the prefix and is written only when the rounded digits are not all zero, so
    // -0.001 with "0.00" reads "0.00".
    if (value < 0 && !isZero) {
        result.push_back('-');
    }
    result += integerPart;
    if (!decimalPart.empty()) {
        result.push_back(decimalSeparator);
        result += decimalPart;
    }
    result += shape.suffix;
    return result;
}

char LocaleDecimalSeparator() {
    const std::lconv* conv = std::localeconv();
    // Only the first byte of the locale's decimal point is used; '.' is returned when none is
    // given.
    if (conv == nullptr || conv->decimal_point == nullptr || conv->decimal_point[0] == '\0') {
        return '.';
    }
    return conv->decimal_point[0];
}

}  // namespace scribwell
