// The clock (2Ah, 2Ch) and the packed date and time of directory entries.
#include <algorithm>
#include <cstdint>
#include <ctime>

#include "dos/dos.h"

namespace dos {

Date getdate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    int year = std::clamp(local.tm_year + 1900, 1980, 2107);
    return Date{year, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

Time gettime() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    ::localtime_r(&now.tv_sec, &local);
    return Time{local.tm_hour, local.tm_min, local.tm_sec,
                static_cast<int>(now.tv_nsec / 10'000'000)};
}

std::uint16_t packdate(int year, int month, int day) {
    if (year < 1980)
        return packdate(1980, 1, 1);
    if (year > 2107)
        return packdate(2107, 12, 31);
    return static_cast<std::uint16_t>((year - 1980) << 9 | month << 5 | day);
}

std::uint16_t packtime(int hour, int minute, int second) {
    return static_cast<std::uint16_t>(hour << 11 | minute << 5 | second / 2);
}

void packstamp(std::int64_t when, std::uint16_t& date, std::uint16_t& time) {
    std::time_t t = static_cast<std::time_t>(when);
    std::tm local{};
    int year = ::localtime_r(&t, &local) ? local.tm_year + 1900 : when < 0 ? 1979 : 2108;
    // Date and time clamp together: a date held at a bound keeps no time
    // of its own day.
    if (year < 1980) {
        date = packdate(1980, 1, 1);
        time = packtime(0, 0, 0);
    } else if (year > 2107) {
        date = packdate(2107, 12, 31);
        time = packtime(23, 59, 58);
    } else {
        date = packdate(year, local.tm_mon + 1, local.tm_mday);
        time = packtime(local.tm_hour, local.tm_min, local.tm_sec);
    }
}

} // namespace dos
