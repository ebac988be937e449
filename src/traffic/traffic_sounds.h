#pragma once
// The pass whoosh of a close pass, through the sound manager when there is one.
namespace ls {
void PlayTrafficPassSound();
}
