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

} // namespace dos
