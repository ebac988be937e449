#pragma once
// The road streamer, reduced to its tunnel flags until road streaming exists: no tunnel
// is placed.
#include "engine/core/single_component.h"

namespace ls {

class TerrainManager : public engine::SingleComponent<TerrainManager> {
 public:
  bool isMotorInTunnel = false;
  bool isMotorInTunnelShadow = false;

  // The tunnel is placed and posZ lies strictly between its ends.
  bool IsInTunnel(float posZ) const;
};

}  // namespace ls
