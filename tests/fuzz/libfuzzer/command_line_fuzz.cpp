// libFuzzer: any argument list. The parser must never crash or throw past its edge; it
// either accepts (and the options hold checked values) or returns an exit code.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Arguments are separated by NUL bytes; argv[0] is the program.
  std::vector<std::string> args{"lanesplit"};
  std::string current;
  for (size_t i = 0; i < size && args.size() < 64; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  args.push_back(current);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  ls::app::AppOptions options;
  const ls::app::CommandLineResult result = ls::app::ParseArguments(static_cast<int>(args.size()), argv.data(), options);
  if (!result.exitCode) {
    // Accepted: the checked ranges hold.
    if (options.width < 320 || options.width > 7680 || options.renderScale < 0.5f || options.renderScale > 1.f)
      __builtin_trap();
  }
  return 0;
}
