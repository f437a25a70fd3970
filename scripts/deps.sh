#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config qt6-base-dev libsqlcipher-dev sqlcipher libssl-dev
      libxlsxwriter-dev unicode-data bzip2 libgtest-dev libbenchmark-dev fonts-noto-cjk
      poppler-utils unzip xvfb xauth qt6-translations-l10n)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
