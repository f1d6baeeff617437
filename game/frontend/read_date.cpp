/*
 * Decides once, at awake, whether the shared release flag is on. A remembered non-zero value in
 * the preferences settles it without looking at the clock; otherwise today's UTC date is compared
 * with the expected one, and a positive result is stored for later runs.
 */
#include "game/frontend/read_date.h"

#include <tuple>

#include "engine/platform/clock_time.h"
#include "engine/platform/player_prefs.h"
#include "game/profile/vocabulary.h"

namespace game {

void read_date::describe(vx::type_builder<read_date>& t) {
  t.field<&read_date::text_style>("text_style")
      .field<&read_date::date>("date")
      .field<&read_date::month>("month")
      .field<&read_date::year>("year")
      .field<&read_date::expected_date>("expected_date")
      .field<&read_date::expected_month>("expected_month")
      .field<&read_date::expected_year>("expected_year");
}

void read_date::awake() {
  vx::player_prefs& prefs = vx::player_prefs::current();
  if (!prefs.has_key(keys::dev_rel)) prefs.set_int(keys::dev_rel, 0);
  if (prefs.get_int(keys::dev_rel) != 0) {
    dev_release = true;
    // The date fields keep their earlier values on this path.
    return;
  }
  const vx::civil_date today = vx::clock_time::utc_date(vx::clock_time::now_utc());
  date = today.day;
  month = today.month;
  year = today.year;
  compare_to_release();
}

void read_date::compare_to_release() {
  // The tuples compare year first, then month, then day: 1 June 2016 passes against 28 May 2016
  // because 6 > 5, although 1 < 28.
  if (std::tie(year, month, date) >= std::tie(expected_year, expected_month, expected_date)) {
    dev_release = true;
    vx::player_prefs::current().set_int(keys::dev_rel, 1);
  } else {
    dev_release = false;
  }
}

VX_REGISTER_COMPONENT(read_date)

}  // namespace game
