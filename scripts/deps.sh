#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config qt6-base-dev libsqlcipher-dev sqlcipher libssl-dev
      libxlsxwriter-dev libxcb1-dev bzip2 libgtest-dev libbenchmark-dev xvfb xauth
      # Qt's own Chinese texts for the standard dialogs.
      qt6-translations-l10n
      # The faces the program maps the layouts' font names to (ui/Fonts): Noto Sans CJK SC and
      # Noto Serif CJK SC, and AR PL UKai CN for the Kai and Li names.
      fonts-noto-cjk fonts-arphic-ukai
      # Called by the tests: pdftotext and pdffonts (printed PDFs), unzip (exported workbooks);
      # unicode-data gives the ideograph table that reads PDF text back.
      poppler-utils unzip unicode-data)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
