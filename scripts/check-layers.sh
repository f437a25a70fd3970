#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a floor above its own. The floors, lowest
# first; a folder may include its own floor and those below it.
FLOORS="db core ui print masterdata documents reports admin app"

set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
cd "$src"
grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+/' . |
    sort |
    awk -v floors="$FLOORS" '
        BEGIN { n = split(floors, f, " "); for (i = 1; i <= n; ++i) rank[f[i]] = i }
        {
            split($0, part, ":")
            file = substr(part[1], 3)
            own = file; sub(/\/.*/, "", own)
            target = $0; sub(/^[^"<]*["<]/, "", target); sub(/[">].*$/, "", target)
            floor = target; sub(/\/.*/, "", floor)
            if ((own in rank) && (floor in rank) && rank[floor] > rank[own]) {
                printf "%s:%s: %s/ includes %s from the higher floor %s/\n", file, part[2], own, target, floor
                bad = 1
            }
        }
        END {
            if (bad) { print "Floors, lowest first: " floors; exit 1 }
            print "Includes point down: every file under src/ includes only its own floor and those below."
        }'
