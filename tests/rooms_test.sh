#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Zespół Lumastra
# SPDX-License-Identifier: GPL-3.0-or-later
# Which folders each folder may include from: a folder never reaches into one that builds on it.
# Before it looks at the sources it proves on small trees of its own that a wrong include fails it.
# The tables of rows are read by name (local -n), and the self-check's trees are made by name.
# shellcheck disable=SC2034,SC2317
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# A room is a folder (`scene`) or a sub-folder of app/ (`app/model`): a room inside another is
# checked by its own row, not by the outer one's. A library that still shares its folder with
# others is a room too, written `folder:Stem,Stem` (its files Stem.h and Stem.cpp), and an entry
# of that form in the second column allows including those files.
# Qt: no (none of it), core (Qt Core only: no header of Qt Gui, Qt Widgets or any other module),
# yes (any).
model="app:FrameSession,TurnHistory,Gimbal,AnimationTimeline,OtherTools,HistoryText"
formulas="app:FormulaText"
# room | rooms of ours it may include | Qt
rooms=(
  "rotation|rotation|no"
  "calc|calc rotation|no"
  "platform|platform rotation|yes"
  "equations|equations platform|yes"
  "controls|controls platform rotation|yes"
  "scene|scene platform rotation|yes"
  "form|form controls equations platform|yes"
  "$formulas|$formulas rotation|core"
  "$model|$model rotation calc|core"
  "app|app form controls equations scene platform calc rotation|yes"
)
# The only files that may include a header generated from a window layout (ui_*.h).
layout_headers_in="app/MainForm.h"

# Qt's header folder (the one that holds QtCore/), from the build or the usual Debian places.
qt_headers=${LUMASTRA_QT_HEADERS:-}
if [ -z "$qt_headers" ]; then
  for d in /usr/include/*/qt6 /usr/include/qt6; do
    if [ -d "$d/QtCore" ]; then qt_headers=$d; break; fi
  done
fi

# The Qt module whose header $1 is (QtCore, QtGui, ...), or nothing for a header not of Qt.
qt_module() {
  local inc=$1 d
  if [[ "$inc" =~ ^(Qt[A-Za-z]+)/ ]]; then
    echo "${BASH_REMATCH[1]}"
  elif [[ "$inc" =~ ^Qt[A-Za-z]+$ && -d "$qt_headers/$inc" ]]; then
    echo "$inc"
  elif [ -e "$qt_headers/QtCore/$inc" ]; then
    echo QtCore
  else
    for d in "$qt_headers"/Qt*/; do
      if [ -e "$d$inc" ]; then basename "$d"; return; fi
    done
  fi
}

# Checks the tree $1 against the rows of the array named $2; prints each fault, fails if any.
check_tree() {
  local tree=$1 status=0 row room allowed qt folder stems stem file line inc top entry ok module r f
  local -n table=$2
  local folders=()
  for row in "${table[@]}"; do
    room=${row%%|*}
    folders+=("${room%%:*}")
  done
  for row in "${table[@]}"; do
    IFS='|' read -r room allowed qt <<<"$row"
    folder=${room%%:*}
    if [ ! -d "$tree/$folder" ]; then
      echo "$folder/: the room of a row is missing"; status=1; continue
    fi
    if [ "$qt" = core ] && [ ! -d "$qt_headers/QtCore" ]; then
      echo "$room: Qt's headers are not found, so its Qt Core rule cannot be checked (set LUMASTRA_QT_HEADERS)"
      status=1; continue
    fi
    local files=()
    if [[ "$room" == *:* ]]; then
      IFS=',' read -ra stems <<<"${room#*:}"
      for stem in "${stems[@]}"; do
        f=0
        for file in "$folder/$stem.h" "$folder/$stem.cpp"; do
          if [ -e "$tree/$file" ]; then files+=("$file"); f=1; fi
        done
        [ "$f" -eq 1 ] || { echo "$room: no file $folder/$stem.h or .cpp"; status=1; }
      done
    else
      local prune=()
      for f in "${folders[@]}"; do
        [[ "$f" == "$folder"/* ]] && prune+=(-path "$tree/$f" -prune -o)
      done
      while IFS= read -r file; do files+=("${file#"$tree"/}"); done < <(
        find "$tree/$folder" "${prune[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print | sort)
    fi
    [ "${#files[@]}" -gt 0 ] || continue
    while IFS= read -r line; do
      file=${line%%:*}
      inc=${line#*:}
      [[ "$inc" =~ \#[[:space:]]*include[[:space:]]*[\<\"]([^\>\"]*)[\>\"] ]] && inc=${BASH_REMATCH[1]}
      # The room an include of ours lies in: the longest folder of a row it begins with, else
      # its first folder if that is one of ours.
      top=
      for f in "${folders[@]}"; do
        if [[ "$inc" == "$f"/* && ${#f} -gt ${#top} ]]; then top=$f; fi
      done
      if [ -z "$top" ] && [[ "$inc" == */* && -d "$tree/${inc%%/*}" ]]; then top=${inc%%/*}; fi
      ok=0
      if [ -n "$top" ]; then
        for entry in $allowed; do
          if [[ "$entry" == *:* ]]; then
            IFS=',' read -ra stems <<<"${entry#*:}"
            for stem in "${stems[@]}"; do
              [[ "$inc" == "${entry%%:*}/$stem.h" ]] && ok=1
            done
          elif [ "$entry" = "$top" ]; then
            ok=1
          fi
        done
      fi
      if [[ "$inc" == *../* ]]; then
        echo "$file: includes $inc by a relative path"; status=1
      elif [[ "$inc" == ui_* ]]; then
        if [[ " $layout_headers_in " != *" $file "* ]]; then
          echo "$file: includes the generated window header $inc"; status=1
        fi
      elif [ -n "$top" ] && [ "$ok" -eq 0 ]; then
        echo "$file: includes $inc from $top/"; status=1
      elif [ "$qt" = no ] && [[ "$inc" =~ ^Q[A-Za-z]*$|^Qt ]]; then
        echo "$file: includes the Qt header $inc"; status=1
      elif [ "$qt" = core ]; then
        module=$(qt_module "$inc")
        if [ -n "$module" ] && [ "$module" != QtCore ]; then
          echo "$file: includes $inc of $module, in a room of Qt Core only"; status=1
        fi
      fi
    done < <(cd "$tree" && grep -HE '^\s*#\s*include' "${files[@]}")
  done
  return "$status"
}

# The self-check: a small tree that passes, then one wrong include at a time, each of which must
# fail it. Laid out as the real rows want, and once with a sub-room of app/.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
put() { mkdir -p "$(dirname "$scratch/$1")" && printf '#include %s\n' "${@:2}" >>"$scratch/$1"; }
good_tree() {
  rm -rf "${scratch:?}"/*
  for r in rotation calc platform equations controls scene form; do put "$r/x.h" '<vector>'; done
  put rotation/x.cpp '"rotation/x.h"'
  put calc/x.cpp '"calc/x.h"' '"rotation/x.h"'
  put scene/x.cpp '"scene/x.h"' '"rotation/x.h"' '<QOpenGLWidget>'
  put app/FormulaText.h '"rotation/x.h"' '<QString>'
  for f in FrameSession TurnHistory Gimbal AnimationTimeline OtherTools HistoryText; do
    put "app/$f.h" '"rotation/x.h"' '"calc/x.h"' '<QObject>'
    put "app/$f.cpp" "\"app/$f.h\"" '"app/TurnHistory.h"' '<QtCore/QString>' '<cmath>'
  done
  put app/MainForm.h '"ui_MainForm.h"' '"app/FrameSession.h"' '"scene/x.h"' '<QWidget>'
  put app/MainForm.cpp '"app/MainForm.h"' '"app/FormulaText.h"' '"form/x.h"' '"controls/x.h"' '<QImage>'
}
sub_rooms=("rotation|rotation|no" "app/model|app/model rotation|core" "app|app app/model rotation|yes")
good_sub_tree() {
  rm -rf "${scratch:?}"/*
  put rotation/x.h '<cmath>'
  put app/model/Session.h '"rotation/x.h"' '<QObject>'
  put app/model/Session.cpp '"app/model/Session.h"'
  put app/window/Window.cpp '"app/model/Session.h"' '"app/window/Window.h"' '<QWidget>'
  put app/main.cpp '"app/window/Window.h"'
}
selfcheck=0
expect() { # <what> <table> <tree> [<file> <include>]
  local out
  "$3"
  [ $# -lt 4 ] || put "$4" "$5"
  if out=$(check_tree "$scratch" "$2"); then
    if [ $# -ge 4 ]; then echo "self-check: $4 including $5 passed: $1"; selfcheck=1; fi
  elif [ $# -lt 4 ]; then
    echo "self-check: a tree of good includes fails ($1):"; echo "$out"; selfcheck=1
  fi
}
expect "the rooms as they are" rooms good_tree
expect "the mathematics reaches into the window" rooms good_tree rotation/x.cpp '"app/MainForm.h"'
expect "the calculator reaches into the program" rooms good_tree calc/x.cpp '"app/FrameSession.h"'
expect "the model reaches into the window" rooms good_tree app/FrameSession.cpp '"app/MainForm.h"'
expect "the model reaches into the scene" rooms good_tree app/FrameSession.cpp '"scene/x.h"'
expect "the formula texts reach into the model" rooms good_tree app/FormulaText.h '"app/FrameSession.h"'
expect "the model draws" rooms good_tree app/Gimbal.h '<QImage>'
expect "the model makes widgets" rooms good_tree app/TurnHistory.cpp '<QtWidgets/QWidget>'
expect "the mathematics uses Qt" rooms good_tree rotation/x.h '<QString>'
expect "a layout header outside the window" rooms good_tree app/MainForm.cpp '"ui_MainForm.h"'
expect "a relative path" rooms good_tree app/MainForm.cpp '"../scene/x.h"'
expect "the rooms as they are, with a sub-room" sub_rooms good_sub_tree
expect "a sub-room reaches into its folder" sub_rooms good_sub_tree app/model/Session.cpp '"app/main.h"'
expect "a sub-room reaches into another" sub_rooms good_sub_tree app/model/Session.cpp '"app/window/Window.h"'
expect "a sub-room of Qt Core draws" sub_rooms good_sub_tree app/model/Session.h '<QPainter>'
expect "the mathematics reaches into a sub-room" sub_rooms good_sub_tree rotation/x.h '"app/model/Session.h"'
if [ "$selfcheck" -ne 0 ]; then
  echo "the rooms check itself is wrong"; exit 1
fi

status=0
check_tree "$root" rooms || status=$?
[ "$status" -eq 0 ] && echo "every folder includes only from the folders below it"
exit "$status"
