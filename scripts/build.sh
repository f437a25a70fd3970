#!/usr/bin/env bash
# Configures and builds into ./build. With CI=true it builds only what the tests run (no
# benchmarks, no data generator, no debug info) and precompiles the common headers.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${CI:-}" = true ]; then
  opts=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG"
        -DCKGL_BENCH=OFF -DCKGL_TOOLS=OFF -DCKGL_WERROR=ON -DCKGL_PCH=ON)
else
  # Named in full so that a CI build in the same folder leaves nothing behind.
  opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCKGL_BENCH=ON -DCKGL_TOOLS=ON -DCKGL_WERROR=OFF -DCKGL_PCH=OFF)
fi
cmake -S . -B build -G Ninja "${opts[@]}" > /dev/null
cmake --build build -j"$(nproc)"
