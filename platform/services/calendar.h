#pragma once
#include <optional>
#include <string>

namespace engine {

// Today's date and the device's general date-and-time text form: the short date followed by the
// long time ("12/22/2026 00:00:00" here). Tests set the date.
struct Date {
    int year = 1, month = 1, day = 1;
    bool operator==(const Date&) const = default;
};

class Calendar {
public:
    // Local date of today, or the date a test set.
    static Date Today();
    static void SetTodayForTests(std::optional<Date> date);
    // The date at midnight in the text form.
    static std::string Format(const Date& d);
    // Parses the text form (date and time); nullopt when it does not parse. The time of day, in
    // seconds after midnight, goes to `secondsOfDay` when given.
    static std::optional<Date> Parse(const std::string& text, int* secondsOfDay = nullptr);
    // The smallest representable date (the start of year 1).
    static Date MinValue() { return {1, 1, 1}; }
};

}  // namespace engine
