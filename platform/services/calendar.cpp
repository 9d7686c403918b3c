/*
 * Supplies the local date, or the one a test has set, and converts dates to and from
 * month/day/year text. Format writes midnight, while Parse also accepts other times of day.
 */
#include "platform/services/calendar.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {
std::optional<Date>& Override() {
    static std::optional<Date> d;
    return d;
}
bool Valid(const Date& d) {
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= days[d.month - 1];
}
}  // namespace

Date Calendar::Today() {
    if (Override()) return *Override();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, so 126 and 11 mean December 2026.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void Calendar::SetTodayForTests(std::optional<Date> date) { Override() = date; }

std::string Calendar::Format(const Date& d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d 00:00:00", d.month, d.day, d.year);
    return buf;
}

std::optional<Date> Calendar::Parse(const std::string& text, int* secondsOfDay) {
    Date d;
    int h = 0, m = 0, s = 0;
    char tail = 0;
    // The final %c catches trailing text: it makes the count 7 instead of 6, and the text is
    // refused.
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &d.month, &d.day, &d.year, &h, &m, &s, &tail) != 6) return std::nullopt;
    if (!Valid(d) || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return std::nullopt;
    // For 01:02:03 this is 3600 + 120 + 3 = 3723.
    if (secondsOfDay) *secondsOfDay = h * 3600 + m * 60 + s;
    return d;
}

}  // namespace engine
