# Shared by scripts/run and scripts/test: installs what is missing, configures and builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${SENET_BUILD_DIR:-$ROOT/build}"

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6sql6-sqlite libqt6sql6-psql
  qt6-translations-l10n
  libsqlite3-dev libzip-dev zlib1g-dev libxlsxwriter-dev libpq-dev
  postgresql-15 postgresql-client-15
  sqlite3
  # Programs the tests and benchmarks start: poppler-utils (pdftotext, pdftoppm, pdfinfo,
  # pdffonts), unzip (the report output test, backup-bench), zip (backup-bench).
  breeze-icon-theme poppler-utils unzip zip
  # Fonts: DejaVu for the windows; Liberation prints Arial, Times New Roman and Courier New
  # with their metrics.
  fonts-dejavu-core fonts-liberation2
  xvfb xauth
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Kuruluyor: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

build() {
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$BUILD" --parallel "$(nproc)"
}
