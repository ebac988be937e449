/*
 * Marks the catalogue entry's game object as persistent on waking.
 */
#include "bike/motor_properties.h"

#include "engine/core/engine.h"

namespace ls {

void MotorProperties::Awake() { engine().DontDestroyOnLoad(gameObject()); }

}  // namespace ls
