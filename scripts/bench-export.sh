#!/usr/bin/env bash
# Times the program's command line as whole processes, with hyperfine:
#  1. the benchmarks' heaviest schedule (20 employees, 10 periods each, every employee naming
#     all 20 rows as deputies): --check, --export to PDF and to XLSX;
#  2. the organisation: 100 schedule files of 20 employees with 10 periods each and a staff list
#     of 2,000 lines: --check, --export to PDF and to XLSX;
#  3. the worst file: 20 x 10 periods all overlapping, every name 2.6 MB: --check, --export to
#     PDF and to XLSX, each with its peak memory (/usr/bin/time -v);
#  4. the organisation's order T-6a for the whole year (20,000 vacations) to PDF and to XLSX;
#  5. staff lists: one of 20 MB (160,000 lines) read by --check, and the hostile ones that must
#     be refused at once: a workbook whose cells name one shared string of 60 M characters and a
#     62 MB CSV of 32 M cells, each with its time and peak memory.
# Usage: scripts/bench-export.sh <builddir>
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 <builddir>" >&2
  exit 2
fi
program="$(cd "$1" && pwd)/bin/vacation-planner"
if [[ ! -x "$program" ]]; then
  echo "$program is missing: build the target vacation-planner first" >&2
  exit 1
fi
for tool in hyperfine /usr/bin/time; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: scripts/install-deps.sh test installs it" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# 1. The heaviest schedule (bench/common/WorstSchedule.h): ten periods of 7 to 16 days per row,
# spread over 2008 and shifted from row to row, so that many but not all pairs overlap.
deputies=$(seq -s ' ' 1 20)
day() { date -u -d "2008-01-01 + $(($1 - 1)) days" +%d%m%Y; }
{
  for r in $(seq 20); do
    printf '%d;%s;\xd1\xee\xf2\xf0\xf3\xe4\xed\xe8\xea %d;;' "$r" "$deputies" "$r"
    for k in $(seq 10); do
      start=$((1 + 35 * (k - 1) + (r * 7) % 29))
      length=$((7 + (r + k) % 10))
      printf '%s;%s;' "$(day "$start")" "$(day $((start + length - 1)))"
    done
    printf ';\r\n'
  done
  printf ';;;;;;;;;;;;;;;;;;;;;;;;;\r\n'
} >worst.grf

# 2. The organisation: unit u (1..100) in "Отдел u.grf"; employee e of unit u is
# "Фамилия<u>-<e> Имя Отчество" with deputies e-1 and e+1 and ten 14- or 15-day periods of 2027
# shifted by unit and row; the staff list (UTF-8, ";") names all 2,000 with position, number,
# unit and entitlement 28.
mkdir org
awk -v dir="$work" 'BEGIN {
  split("31 28 31 30 31 30 31 31 30 31 30 31", days, " ");
  staff = dir "/staff.csv";
  print "ФИО;Должность;Табельный номер;Подразделение;Дней отпуска;Примечание" > staff;
  for (u = 1; u <= 100; u++) {
    file = dir "/org/Отдел " u ".grf";
    for (e = 1; e <= 20; e++) {
      printf "%s;%s;Фамилия%d-%d Имя Отчество;;", e, (e > 1 ? e - 1 " " : "") (e < 20 ? e + 1 : ""), u, e > file;
      for (k = 1; k <= 10; k++) {
        start = 1 + 36 * (k - 1) + (u + e * 3) % 20;
        len = 14 + (k % 2);
        printf "%s;%s;", date(start), date(start + len - 1) > file;
      }
      printf ";\r\n" > file;
      printf "Фамилия%d-%d Имя Отчество;Специалист;%d;Отдел %d;28;\n", u, e, u * 100 + e, u >> staff;
    }
    close(file);
  }
}
function date(n,   m) { for (m = 1; n > days[m]; m++) n -= days[m]; return sprintf("%02d%02d2027", n, m); }'
# The awk above writes UTF-8; the schedule files are Windows-1251.
for f in org/*.grf; do iconv -f UTF-8 -t WINDOWS-1251 "$f" >"$f.cp" && mv "$f.cp" "$f"; done

# 3. The worst file: every period overlapping every deputy's, every name 2.6 MB (a 52 MB file).
name=$(head -c 2600000 /dev/zero | tr '\0' '\xc6')
{
  for r in $(seq 20); do
    printf '%d;%s;%s;;' "$r" "$deputies" "$name"
    for k in $(seq 10); do printf '%02d%02d2027;%02d%02d2027;' 1 "$k" 28 "$k"; done
    printf ';\r\n'
  done
} >huge.grf

# --check and --export exit 1 on these schedules (they are full of problems): that is their
# answer, not a failure.
echo "== the heaviest schedule"
hyperfine -N --warmup 3 --ignore-failure \
  "$program --check worst.grf" \
  "$program --export worst.grf --output t7.pdf" \
  "$program --export worst.grf --output t7.xlsx"
echo "budgets (mean): --check 50 ms, --export to PDF 150 ms, --export to XLSX 150 ms"

echo "== the organisation: $(find org -name '*.grf' | wc -l) files, $(($(wc -l <staff.csv) - 1)) staff lines"
# Through the shell, for its glob; the shell's own start is some milliseconds of each run.
hyperfine --warmup 1 --runs 5 --ignore-failure \
  "$program --check --staff staff.csv org/*.grf" \
  "$program --export --staff staff.csv -o org.pdf org/*.grf" \
  "$program --export --staff staff.csv -o org.xlsx org/*.grf"
echo "budgets (mean): --check 0.5 s, --export to PDF 3 s, --export to XLSX 1.5 s"

echo "== the worst file: $(($(stat -c %s huge.grf) / 1000000)) MB, 2.6 MB names, every period overlapping"
for run in "--check huge.grf" "--export huge.grf -o huge.pdf" "--export huge.grf -o huge.xlsx"; do
  # shellcheck disable=SC2086
  /usr/bin/time -o time.txt -v "$program" $run >/dev/null 2>&1 || true
  printf '%-32s %s s, %s MB\n' "$run" \
    "$(grep 'Elapsed (wall clock)' time.txt | awk '{print $NF}')" \
    "$(($(grep 'Maximum resident set size' time.txt | awk '{print $NF}') / 1024))"
done
echo "budgets: 5 s and 1 GB each"

echo "== the organisation's order T-6a for the whole of 2027: 20,000 vacations"
hyperfine --warmup 1 --runs 5 --ignore-failure \
  "$program --order --staff staff.csv --from 01.01.2027 --to 31.12.2027 -o order.pdf org/*.grf" \
  "$program --order --staff staff.csv --from 01.01.2027 --to 31.12.2027 -o order.xlsx org/*.grf"
echo "budgets (mean): the order to PDF 3 s, to XLSX 1.5 s"

# 5. Staff lists. 160,000 lines as an office writes them (20 MB), and the hostile ones: the
# CSV has a header line, so that its 32.5 M cells are counted, not refused for want of one.
awk 'BEGIN {
  print "ФИО;Должность;Табельный номер;Подразделение;Дата приёма;Дней отпуска;Примечание";
  for (i = 1; i <= 160000; i++)
    printf "Сотрудникова%d Анна Сергеевна;Ведущий специалист;%d;Отдел %d;01.02.2015;28;\n", i, 100000 + i, i % 400;
}' >big.csv
awk 'BEGIN { print "ФИО;Должность;Табельный номер";
  for (i = 0; i < 32500000 / 100; i++) { for (j = 0; j < 100; j++) printf "a;"; printf "\n" } }' >cells.csv
python3 - <<'PY'
import zipfile
big = "a" * 60_000_000
cells = "".join('<c r="A%d" t="s"><v>0</v></c>' % r for r in range(1, 11))
with zipfile.ZipFile("amplify.xlsx", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    z.writestr("[Content_Types].xml", '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
    z.writestr("xl/workbook.xml", '<?xml version="1.0"?><workbook><sheets><sheet name="1" r:id="rId1"/></sheets></workbook>')
    z.writestr("xl/sharedStrings.xml", '<?xml version="1.0"?><sst><si><t>' + big + "</t></si></sst>")
    z.writestr("xl/worksheets/sheet1.xml", '<?xml version="1.0"?><worksheet><sheetData><row r="1">' + cells + "</row></sheetData></worksheet>")
PY
echo "== staff lists: $(($(stat -c %s big.csv) / 1000000)) MB of 160,000 lines; the hostile ones: $(($(stat -c %s amplify.xlsx) / 1000)) KB workbook, $(($(stat -c %s cells.csv) / 1000000)) MB CSV"
measure() {
  /usr/bin/time -o time.txt -v "$program" "$@" >/dev/null 2>err.txt || true
  printf '%-40s %s s, %s MB, status %s: %s\n' "$*" \
    "$(grep 'Elapsed (wall clock)' time.txt | awk '{print $NF}')" \
    "$(($(grep 'Maximum resident set size' time.txt | awk '{print $NF}') / 1024))" \
    "$(grep 'Exit status' time.txt | awk '{print $NF}')" "$(tail -n 1 err.txt | cut -c1-90)"
}
measure --check --staff big.csv "org/Отдел 1.grf"
measure --check --staff amplify.xlsx worst.grf
measure --check --staff cells.csv worst.grf
echo "budgets: the 20 MB list 2 s and 100 MB; any staff list 10 s and 500 MB, the hostile ones refused (status 2)"
