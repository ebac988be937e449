#include "world/terrain_manager.h"

namespace ls {

bool TerrainManager::IsInTunnel(float) const { return false; }

}  // namespace ls
