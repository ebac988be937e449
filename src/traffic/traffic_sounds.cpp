#include "traffic/traffic_sounds.h"

namespace ls {
// The sound manager joins when it exists; until then passes are silent.
void PlayTrafficPassSound() {}
}  // namespace ls
