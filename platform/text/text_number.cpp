/*
 * Reads decimal integers without exceptions: each public method removes the white space or sign it
 * allows, Run checks the remaining digits against a limit, and the cast to int comes last, when
 * the value is known to fit.
 */
#include "platform/text/text_number.h"

#include <limits>

#include "platform/text/text_pieces.h"

namespace engine {
namespace {

// A non-empty run of digits and nothing else, as a value up to `limit`.
std::optional<long long> Run(std::string_view digits, long long limit) {
    if (digits.empty()) return std::nullopt;
    long long value = 0;
    for (char c : digits) {
        if (!TextNumber::IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested after each digit, so the value stays below about ten times the limit and long
        // long cannot overflow, however long the run.
        if (value > limit) return std::nullopt;
    }
    return value;
}

constexpr long long kMax = std::numeric_limits<int>::max();

}  // namespace

bool TextNumber::IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<int> TextNumber::Integer(std::string_view text) {
    text = TextPieces::Trim(text);
    const bool negative = !text.empty() && text.front() == '-';
    // Takes off one sign at most: "+-5" reaches Run as "-5" and is refused, as is a sign alone.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    // int reaches one further below zero than above it.
    const std::optional<long long> value = Run(text, negative ? kMax + 1 : kMax);
    if (!value) return std::nullopt;
    return static_cast<int>(negative ? -*value : *value);
}

std::optional<int> TextNumber::Digits(std::string_view text) {
    const std::optional<long long> value = Run(TextPieces::Trim(text), kMax);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<int> TextNumber::OfName(std::string_view name) {
    const std::optional<long long> value = Run(name, kMax);
    // Nothing is trimmed, so " 12" is refused, but leading zeros pass: "012" gives 12.
    if (!value || *value < 1) return std::nullopt;
    return static_cast<int>(*value);
}

}  // namespace engine
