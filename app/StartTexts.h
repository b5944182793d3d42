#pragma once
// What the program says about its command line, in one place (UTF-8).

namespace app {

inline constexpr char kProgramName[] = "vacation-planner";
inline constexpr char kOptionStart[] = "--";  // alone, it ends the options
inline constexpr char kHelpOption[] = "--help";
inline constexpr char kVersionOption[] = "--version";

// %1 is the program name.
inline constexpr char kHelpText[] =
    "Использование: %1 [ПАРАМЕТР]... [ФАЙЛ.grf]\n"
    "Пересечение отпусков: график отпусков сотрудников на год; отпуск, который пересекается\n"
    "с отпуском заместителя, виден сразу.\n"
    "\n"
    "ФАЙЛ.grf открывается при запуске, как через «Файл» → «Открыть график».\n"
    "Без файла программа начинает с пустого графика.\n"
    "\n"
    "Параметры:\n"
    "  --check ФАЙЛ.grf [--norm ДНЕЙ]\n"
    "               проверить график без окна: строка на каждое пересечение с заместителем и на\n"
    "               каждого сотрудника, чьи дни отпуска расходятся с нормой; код выхода 0 — без\n"
    "               пересечений, 1 — есть пересечения, 2 — файл не прочитан\n"
    "  --export ФАЙЛ.grf ДОКУМЕНТ.pdf|ДОКУМЕНТ.xlsx [--year ГОД] [--organization ТЕКСТ]\n"
    "           [--department ТЕКСТ] [--norm ДНЕЙ]\n"
    "               записать график отпусков по форме Т-7 без окна\n"
    "  --help       показать эту справку и выйти\n"
    "  --version    показать версию программы и выйти\n"
    "  --           дальше только имена файлов (для имени, которое начинается с «--»)\n"
    "\n"
    "Рабочие файлы temp.st, temp.fl и hlp программа пишет в папку, из которой её запустили.\n";
// %1 is the program name, %2 its version.
inline constexpr char kVersionText[] = "%1 %2\n";
// %1 is the program name, %2 the option.
inline constexpr char kUnknownOption[] =
    "%1: неизвестный параметр «%2»\n"
    "Список параметров: %1 --help\n";

// %1 is the file name as given, %2 the reason.
inline constexpr char kFileNotOpened[] = "Не удалось открыть файл «%1»: %2";
inline constexpr char kNoSuchFile[] = "файл не найден";
inline constexpr char kFolderNotFile[] = "это папка, а не файл";
inline constexpr char kNotPlainFile[] = "это не обычный файл";
// %1 lists the files left out, each in «».
inline constexpr char kOtherFilesNotOpened[] = "Открывается только один график; не открыты: %1";
inline constexpr char kListSeparator[] = ", ";

}  // namespace app
