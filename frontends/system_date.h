// Today's date from the system clock (local time).
#pragma once

#include <ctime>

#include "platform/host.h"

namespace frontend {

inline platform::Date system_date() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return platform::Date{tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900};
}

}  // namespace frontend
