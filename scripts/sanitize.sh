#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer (Debug)
# into ./build-asan and runs the whole suite with leak detection on. Extra arguments go to ctest
# (for example -R Backup). Leaks wholly inside system libraries are silenced by
# scripts/lsan.supp; nothing of the program's own is.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g" "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
  -DCKGL_BENCH=OFF -DCKGL_TOOLS=OFF -DCKGL_WERROR=OFF -DCKGL_PCH=OFF > /dev/null
cmake --build build-asan -j"$(nproc)"
supp="$PWD/scripts/lsan.supp"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:strict_string_checks=0"
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-asan
QT_QPA_PLATFORM=offscreen ctest -j"$(nproc)" --output-on-failure --timeout 900 --no-tests=error "$@"
