# Sourced by ./play and ./test: installs the Debian packages that are missing.
# Usage: ls_install_deps build|test

ls_build_packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libglm-dev libstb-dev
  libfreetype-dev libharfbuzz-dev libfontconfig-dev
  fonts-dejavu-core fonts-wqy-microhei fonts-lohit-deva
  libsqlite3-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
ls_test_packages=(xvfb xauth xdotool imagemagick bc)
# libFuzzer and the sanitizer runtimes for clang (scripts/fuzz.sh).
ls_fuzz_packages=(clang libclang-rt-dev)

ls_install_deps() {
  local want=("${ls_build_packages[@]}")
  [ "${1:-build}" = test ] && want+=("${ls_test_packages[@]}")
  [ "${1:-build}" = fuzz ] && want+=("${ls_fuzz_packages[@]}")
  local missing=()
  for p in "${want[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "Not root and no sudo: please install: ${missing[*]}" >&2
      return 1
    fi
  fi
  $sudo apt-get update -q || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" || return 1
}

ls_install_fuzz_deps() { ls_install_deps fuzz; }

# Configures and builds in $1 with extra CMake arguments after it; LS_TARGET, when set,
# builds only that target.
ls_build() {
  local dir=$1
  shift
  local gen=()
  [ -f "$dir/CMakeCache.txt" ] || gen=(-G Ninja)
  cmake -S "$ls_root" -B "$dir" "${gen[@]}" "$@" >/dev/null || return 1
  cmake --build "$dir" --parallel "$(nproc)" ${LS_TARGET:+--target "$LS_TARGET"} || return 1
}

# Whether clang and its libFuzzer runtime can build a fuzz target here.
ls_have_libfuzzer() {
  command -v clang++ >/dev/null || return 1
  local probe
  probe=$(mktemp -d)
  echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
  local ok=0
  clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2>/dev/null || ok=1
  rm -rf "$probe"
  return $ok
}

# The checked build: the game and every test under AddressSanitizer and
# UndefinedBehaviorSanitizer, at -O1 (the sanitized tests run several times faster than
# unoptimised, for a little more compile time). With clang's libFuzzer it is also the build of the
# short fuzz runs (everything instrumented for coverage), so the fuzz runs of ./test and the
# sanitized tests share one compile of the game; without it, GCC. Prints the folder.
ls_configure_checked() {
  local dir gen=() args
  if ls_have_libfuzzer; then
    dir="$ls_root/build-checked"
    args=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DLS_LIBFUZZER=ON)
  else
    dir="$ls_root/build-asan"
    args=(-DCMAKE_BUILD_TYPE=Debug -DLS_SANITIZE=ON)
  fi
  [ -f "$dir/CMakeCache.txt" ] || gen=(-G Ninja)
  cmake -S "$ls_root" -B "$dir" "${gen[@]}" "${args[@]}" -DLS_BUILD_TESTS=ON -DLS_BUILD_BENCH=OFF \
    >/dev/null || return 1
  echo "$dir"
}
