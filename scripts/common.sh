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

# Starts Xvfb on a free display when there is no display, and stops it when the script exits.
ensure_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${LUMASTRA_SCREEN:-1280x1024x24}" -nolisten tcp -dpi 96 >/dev/null 2>&1 &
    LUMASTRA_XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.1
    done
    if [ -e "/tmp/.X11-unix/X$n" ]; then
      export DISPLAY=":$n"
      trap 'kill "$LUMASTRA_XVFB_PID" 2>/dev/null || true' EXIT
      return 0
    fi
    kill "$LUMASTRA_XVFB_PID" 2>/dev/null || true
  done
  echo "Could not start Xvfb" >&2
  return 1
}
