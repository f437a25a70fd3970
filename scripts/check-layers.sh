#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a floor above its own. The floors, lowest
# first; a folder may include its own floor and those below it.
FLOORS=(db core ui print masterdata documents reports admin app)

set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
declare -A rank
for i in "${!FLOORS[@]}"; do rank[${FLOORS[$i]}]=$i; done

bad=0
while IFS= read -r -d '' file; do
    rel="${file#"$src"/}"
    own="${rel%%/*}"
    [[ -n "${rank[$own]+x}" ]] || continue
    while IFS=: read -r line target; do
        floor="${target%%/*}"
        [[ "$target" == */* && -n "${rank[$floor]+x}" ]] || continue
        if (( rank[$floor] > rank[$own] )); then
            echo "$rel:$line: $own/ includes $target from the higher floor $floor/"
            bad=1
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+[">]' "$file" |
             sed -E 's/^([0-9]+):[^"<]*["<]([^">]+)[">].*/\1:\2/')
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if (( bad )); then
    echo "Floors, lowest first: ${FLOORS[*]}"
    exit 1
fi
echo "Includes point down: every file under src/ includes only its own floor and those below."
