#!/usr/bin/env bash
# Starts the program built in $1; without a display it says how to run it instead of failing.
set -euo pipefail
build=${1:-build}
program="$build/bin/vacation-planner"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "Нет дисплея: программе нужно графическое окружение."
  echo "Запустите её на рабочем столе или под виртуальным дисплеем:"
  echo "  xvfb-run -a $program"
  exit 0
fi
exec "$program"
