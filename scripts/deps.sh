# Installs what the build and the tests need when it is missing (Debian 12).
# Sourced by ./run.sh and ./test.sh; `bash scripts/deps.sh --check` lists what
# is missing and fails if anything is.
#
# Only real package names: dpkg never reports a virtual name as installed, so
# one here would make every run call apt-get again.
tarvex_packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  qt6-base-dev qt6-serialport-dev libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev libcli11-dev libzip-dev libpugixml-dev
  fonts-wqy-microhei qt6-translations-l10n python3 python3-openpyxl xvfb xauth
)

# Prints the names dpkg does not report as installed, one a line.
tarvex_missing_deps() {
  local p
  for p in "${tarvex_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

tarvex_ensure_deps() {
  local missing
  mapfile -t missing < <(tarvex_missing_deps)
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    mapfile -t missing < <(tarvex_missing_deps)
    if ((${#missing[@]})); then
      echo "Still not installed after apt-get: ${missing[*]}" >&2
      return 1
    fi
  fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ] && [ "${1:-}" = "--check" ]; then
  missing=$(tarvex_missing_deps)
  if [ -n "$missing" ]; then
    echo "Not installed (scripts/deps.sh would install them on every run):" $missing
    exit 1
  fi
  echo "All ${#tarvex_packages[@]} packages installed."
fi
