# SPDX-FileCopyrightText: 2026 Zespół Lumastra
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by scripts/run and scripts/test: package check and the virtual display.
# shellcheck shell=bash

LUMASTRA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Debian packages needed to build, test and run (qt6-translations-l10n: Qt's own dialogs and
# buttons in Polish).
LUMASTRA_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-tools-dev libqt6opengl6-dev libgl-dev
  qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  libxrandr-dev libgif-dev poppler-utils
  fonts-wine fonts-lato fonts-liberation fonts-dejavu-core
  xvfb xauth xclip locales
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils libxtst-dev
  openbox xfwm4 metacity tint2 wmctrl dbus
  weston qt6-wayland
  desktop-file-utils appstream librsvg2-bin reuse man-db
  dpkg-dev fakeroot file lintian
  at-spi2-core python3-pyatspi dbus xdotool
  clang-format
  python3-scipy
  texlive-latex-base libeigen3-dev
)

# What CI's checks need beyond the two commands (scripts/tidy).
LUMASTRA_CHECK_PACKAGES=(clang-tidy)

# Installs only what is missing (apt-get update first, and only then).
ensure_packages() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What this script started (process ids and folders), stopped and removed when it exits.
LUMASTRA_STARTED=()
LUMASTRA_FOLDERS=()
stop_started() {
  local p
  for p in "${LUMASTRA_STARTED[@]}"; do
    kill "$p" 2>/dev/null || true
  done
  for p in "${LUMASTRA_FOLDERS[@]}"; do
    rm -rf "$p"
  done
}
started() {
  LUMASTRA_STARTED+=("$1")
  trap stop_started EXIT
}

# Starts Xvfb on a free display when there is no display, and stops it when the script exits.
ensure_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${LUMASTRA_SCREEN:-1280x1024x24}" -nolisten tcp -dpi 96 >/dev/null 2>&1 &
    local xvfb=$!
    local i
    for i in $(seq 1 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.1
    done
    if [ -e "/tmp/.X11-unix/X$n" ]; then
      export DISPLAY=":$n"
      started "$xvfb"
      return 0
    fi
    kill "$xvfb" 2>/dev/null || true
  done
  echo "Could not start Xvfb" >&2
  return 1
}

# Starts a session bus of its own when there is none, and stops it when the script exits. Without
# one, the first program that asks for the bus has libdbus start one itself (autolaunch): it forks
# the program, and in a sanitizer build the child can be made while another thread holds the
# sanitizer's allocator lock; it then never runs dbus-launch but spins on that lock, holding up
# the program and outliving it.
ensure_session_bus() {
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && return 0
  local dir i
  dir=$(mktemp -d "${TMPDIR:-/tmp}/lumastra-bus.XXXXXX")
  LUMASTRA_FOLDERS+=("$dir")
  trap stop_started EXIT
  dbus-daemon --session --nofork --address="unix:path=$dir/bus" --print-address=3 3>"$dir/address" \
    </dev/null >/dev/null 2>&1 &
  started "$!"
  for i in $(seq 1 100); do
    [ -s "$dir/address" ] && break
    sleep 0.1
  done
  if [ ! -s "$dir/address" ]; then
    echo "Could not start a session bus (dbus-daemon)" >&2
    return 1
  fi
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/address")
  export DBUS_SESSION_BUS_ADDRESS
}
