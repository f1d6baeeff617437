// Howard Hinnant's date/tz, configured the way Debian's libdate-tz was built (the system zoneinfo files,
// std::string_view names), so our declarations match the library's. Include only from .cpp files.
#pragma once
#ifndef USE_OS_TZDB
#define USE_OS_TZDB 1
#endif
#ifndef HAS_STRING_VIEW
#define HAS_STRING_VIEW 1
#endif
#ifndef ONLY_C_LOCALE
#define ONLY_C_LOCALE 1
#endif
#include <date/date.h>
#include <date/tz.h>
