#!/bin/sh
# Installs, with apt-get, every Debian package that the build, the program and
# the tests need and that this machine does not have yet.
set -e

packages="
  cmake make g++ clang libclang-rt-14-dev pkg-config
  wine wine64 wine64-tools libwine-dev
  libicu-dev icu-devtools libpng-dev zlib1g-dev libgtest-dev
  xvfb xauth xdotool x11-common x11-utils imagemagick
  nasm qemu-system-x86 dosfstools mtools strace zip unzip
  binutils python3 locales
  fonts-wine
"

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

[ -z "$missing" ] && exit 0

echo "Installing:$missing"
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
$sudo_cmd apt-get update
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends $missing
