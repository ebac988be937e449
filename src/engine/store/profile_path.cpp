/*
 * Builds the profile's path from the environment without creating anything on disk.
 */
#include <cstdlib>
#include <system_error>

#include "engine/store/key_value_store.h"

namespace ls::engine {

std::filesystem::path DefaultProfilePath() {
  namespace fs = std::filesystem;
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return fs::path(xdg) / "lanesplit" / "profile.db";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "lanesplit" / "profile.db";
  // With the error code, current_path doesn't throw; on failure the result is the relative
  // ./lanesplit/profile.db.
  std::error_code ec;
  fs::path here = fs::current_path(ec);
  return (ec ? fs::path(".") : here) / "lanesplit" / "profile.db";
}

}  // namespace ls::engine
