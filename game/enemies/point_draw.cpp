/*
 * Picks a random free entry by counting the candidates first, then walking to the chosen one.
 */
#include "game/enemies/point_draw.h"

#include "engine/core/random.h"

namespace game {

int draw_free_point(std::vector<bool>& locks, int held) {
  const int count = static_cast<int>(locks.size());
  const bool holds = held >= 0 && held < count;
  int free = 0;
  for (int i = 0; i < count; ++i)
    if (!locks[static_cast<size_t>(i)] && i != held) ++free;
  if (free == 0) return holds ? held : -1;
  // Say 0 and 3 of four points are locked and 0 is held: free is 2, and pick 1 passes point 1 and
  // draws point 2.
  int pick = vx::rng().range(0, free - 1);
  int drawn = -1;
  for (int i = 0; i < count; ++i) {
    if (locks[static_cast<size_t>(i)] || i == held) continue;
    if (pick-- == 0) {
      drawn = i;
      break;
    }
  }
  if (holds) locks[static_cast<size_t>(held)] = false;
  locks[static_cast<size_t>(drawn)] = true;
  return drawn;
}

}  // namespace game
