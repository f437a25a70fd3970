#!/usr/bin/env bash
# Installs what is missing, builds and starts the program (data folder: build/data).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh
exec ./build/ckgl "$@"
