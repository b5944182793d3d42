#!/usr/bin/env bash
# Times --notices as a whole process on the organisation case: 100 schedule files of 20
# employees with 10 periods each, spread over 2027, and a staff list of all 2,000 employees;
# the range holds 2,000 starts (one period of every employee), so the PDF has 1,000 pages.
# Usage: scripts/bench-notices.sh <builddir>
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 <builddir>" >&2
  exit 2
fi
program="$1/bin/vacation-planner"
if [[ ! -x "$program" ]]; then
  echo "$program is missing: build the target vacation-planner first" >&2
  exit 1
fi
for tool in hyperfine pdfinfo iconv; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: scripts/install-deps.sh test installs it" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Period k of every employee starts in the k-th 35-day stretch of 2027 and lasts 7 to 16 days;
# the range holds the starts of the sixth stretch, 25.06.2027 to 24.07.2027.
awk -v dir="$work" '
  function date(n,   m) {  # day n of 2027 (not a leap year) as ddmmyyyy
    for (m = 1; n > len[m]; m++) n -= len[m]
    return sprintf("%02d%02d2027", n, m)
  }
  BEGIN {
    split("31 28 31 30 31 30 31 31 30 31 30 31", len, " ")
    staff = dir "/staff.csv"
    print "ФИО;Должность;Табельный номер;Подразделение" > staff
    for (f = 1; f <= 100; f++) {
      file = sprintf("%s/unit%03d.grf", dir, f)
      for (r = 1; r <= 20; r++) {
        e = (f - 1) * 20 + r
        printf "%d;;Сотрудник %04d;;", r, e > file
        for (k = 0; k < 10; k++) {
          start = 1 + 35 * k + (e * 7) % 30
          printf "%s;%s;", date(start), date(start + 6 + (e + k) % 10) > file
        }
        printf ";\r\n" > file
        printf "Сотрудник %04d;Инженер %d категории;%05d;Отдел %03d\n", e, 1 + e % 3, e, f > staff
      }
      close(file)
    }
  }'
for file in "$work"/unit*.grf; do
  iconv -f UTF-8 -t WINDOWS-1251 "$file" >"$file.cp" && mv "$file.cp" "$file"
done

run=("$program" --notices "$work"/unit*.grf --staff "$work/staff.csv" --from 25.06.2027 --to 24.07.2027
  --output "$work/notices.pdf" --organization "ООО «Ромашка»" --hr-position "Начальник отдела кадров" --hr-name "Кадрова К. К.")
"${run[@]}"
echo "pages: $(pdfinfo "$work/notices.pdf" | awk '/^Pages:/ { print $2 }')"
hyperfine -N --warmup 1 --runs 5 --command-name "notices for 2,000 periods" "$(printf '%q ' "${run[@]}")"
echo "budget (mean): --notices for 2,000 periods 2 s"
