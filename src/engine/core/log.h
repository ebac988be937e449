#pragma once
// Plain log lines to stderr, no levels. Tests may capture them.
#include <functional>
#include <string>
#include <string_view>

namespace ls {

void Log(std::string_view line);
void Logf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Routes log lines to a sink (tests); an empty sink restores stderr.
using LogSink = std::function<void(std::string_view)>;
void SetLogSink(LogSink sink);

}  // namespace ls
