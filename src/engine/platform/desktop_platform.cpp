#include "engine/platform/desktop_platform.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/core/log.h"
#include "engine/platform/links.h"
#include "engine/platform/system_language.h"

extern char** environ;

namespace ls::engine {
namespace {

// A refused link goes to the log as printable ASCII only, and not too much of it.
std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 120)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (text.size() > 120) out += "...";
  return out;
}

}  // namespace

int32_t SystemUtcOffsetSeconds(Instant at) {
  std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<int32_t>(local.tm_gmtoff);
}

bool AnyNetworkInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING))
      continue;
    if (i->ifa_addr->sa_family == AF_INET) {
      up = true;
    } else if (i->ifa_addr->sa_family == AF_INET6) {
      // A link-local address alone reaches nothing beyond the cable.
      auto* a6 = reinterpret_cast<const sockaddr_in6*>(i->ifa_addr);
      up = !IN6_IS_ADDR_LINKLOCAL(&a6->sin6_addr);
    }
  }
  freeifaddrs(list);
  return up;
}

DesktopPlatform::DesktopPlatform(DesktopPlatformOptions options) : options_(std::move(options)) {
  tzset();
}

DesktopPlatform::~DesktopPlatform() { ReapOpeners(); }

Instant DesktopPlatform::Now() const { return std::chrono::system_clock::now(); }

int32_t DesktopPlatform::UtcOffsetSeconds(Instant at) const { return SystemUtcOffsetSeconds(at); }

std::string DesktopPlatform::SystemLanguage() const {
  return std::string(LanguageNameFromEnvironment(LocaleEnvironment::FromProcess()));
}

bool DesktopPlatform::IsNetworkReachable() const { return AnyNetworkInterfaceUp(); }

bool DesktopPlatform::OpenLink(std::string_view url) {
  if (!IsOpenableLink(url)) {
    Logf("platform: refused to open \"%s\" (not a web or store link)", Printable(url).c_str());
    return false;
  }
  ReapOpeners();
  std::string link(url);
  // An argument list, no shell: the link reaches the opener as one argument, unparsed.
  char* argv[] = {options_.linkOpener.data(), link.data(), nullptr};
  // Its own process group and default signals: a Ctrl+C meant for the game, or signals
  // the game blocks, do not reach the browser it starts.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int sig : {SIGINT, SIGTERM, SIGPIPE, SIGCHLD, SIGHUP}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  pid_t pid = 0;
  int err = posix_spawnp(&pid, options_.linkOpener.c_str(), nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  if (err != 0) {
    Logf("platform: cannot start %s: %s", options_.linkOpener.c_str(), std::strerror(err));
    return false;
  }
  openers_.push_back(pid);
  return true;
}

void DesktopPlatform::ReapOpeners() {
  for (size_t i = 0; i < openers_.size();) {
    int status = 0;
    pid_t r = waitpid(openers_[i], &status, WNOHANG);
    if (r == 0 || (r < 0 && errno == EINTR)) {
      ++i;
      continue;
    }
    openers_[i] = openers_.back();  // finished, or no longer ours to wait for
    openers_.pop_back();
  }
}

}  // namespace ls::engine
