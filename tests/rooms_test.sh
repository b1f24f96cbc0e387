#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Zespół Lumastra
# SPDX-License-Identifier: GPL-3.0-or-later
# Which folders each folder may include from: a folder never reaches into one that builds on it.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
# folder | folders of ours it may include | may it use Qt?
rooms=(
  "rotation|rotation|no"
  "calc|calc rotation|no"
  "platform|platform rotation|yes"
  "equations|equations platform|yes"
  "controls|controls platform rotation|yes"
  "scene|scene platform rotation|yes"
  "form|form controls equations platform|yes"
)
status=0
for row in "${rooms[@]}"; do
  IFS='|' read -r room allowed qt <<<"$row"
  while IFS= read -r line; do
    file=${line%%:*}
    inc=$(sed -E 's/.*#include [<"]([^>"]*)[>"].*/\1/' <<<"${line#*:}")
    top=${inc%%/*}
    if [[ "$inc" == ui_* ]]; then
      echo "$file: includes the generated window header $inc"; status=1
    elif [[ "$inc" == */* && -d "$root/$top" ]] && ! grep -qw -- "$top" <<<"$allowed"; then
      echo "$file: includes $inc from $top/"; status=1
    elif [ "$qt" = no ] && [[ "$inc" =~ ^Q[A-Za-z]*$|^Qt ]]; then
      echo "$file: includes the Qt header $inc"; status=1
    fi
  done < <(grep -rHE '^\s*#\s*include' "$root/$room" --include='*.h' --include='*.cpp' | sed "s#^$root/##")
done
[ "$status" -eq 0 ] && echo "every folder includes only from the folders below it"
exit "$status"
