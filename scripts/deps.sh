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
