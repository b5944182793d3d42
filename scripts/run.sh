#!/usr/bin/env bash
# Starts the program built in $1 with the remaining arguments (schedule files, options); without a
# display it says how to run it instead of failing.
set -euo pipefail
build=${1:-build}
shift || true
program="$build/bin/vacation-planner"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "Нет дисплея: программе нужно графическое окружение."
  echo "Запустите её на рабочем столе или под виртуальным дисплеем:"
  # Quoted for the shell, so the line can be copied as it is.
  line=$(printf '%q ' xvfb-run -a "$program" "$@")
  echo "  ${line% }"
  exit 0
fi
exec "$program" "$@"
