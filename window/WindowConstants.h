#pragma once
// Everything the main window looks like, in one place: texts, colours, the rows' controls with
// their places as built, the timeline picture and the limits of a drag.
#include <array>

#include <QColor>
#include <QRect>

namespace window {

// --- texts (UTF-8) ---
inline constexpr const char* kCaption = "Пересечение отпусков";
inline constexpr const char* kFormName = "Form1";
inline constexpr const char* kGridName = "StringGrid2";
inline constexpr const char* kMenuName = "MainMenu1";
inline constexpr const char* kScrollAreaName = "ScrollBox";
inline constexpr const char* kContentName = "ScrollContent";

// A text's "&" underlines the letter after it, which opens or runs the item with Alt (in its
// menu: alone); letters differ within a menu.
struct MenuItemText {
    const char* name;
    const char* text;
};
inline constexpr MenuItemText kFileMenu{"N1", "&Файл"};
inline constexpr MenuItemText kOpenItem{"N7", "&Открыть график"};
inline constexpr MenuItemText kSaveItem{"N8", "Сохранить &график"};
inline constexpr MenuItemText kSaveCurrentItem{"N9", "&Сохранить"};
inline constexpr MenuItemText kExportItem{"ExportT7", "&Экспорт графика (Т-7)…"};
inline constexpr MenuItemText kNoticesItem{"VacationNotices", "&Уведомления о начале отпуска…"};
inline constexpr MenuItemText kOrderItem{"LeaveOrderT6a", "&Приказ о предоставлении отпуска (Т-6а)…"};
inline constexpr MenuItemText kFileExitItem{"N2", "&Выход"};
inline constexpr MenuItemText kEmployeesItem{"N3", "&Сотрудники"};
inline constexpr MenuItemText kPrintItem{"N4", "&Печать"};
inline constexpr MenuItemText kHelpItem{"N5", "По&мощь"};
inline constexpr MenuItemText kExitItem{"N6", "&Выход"};

// The caption once a file is opened or saved: the program, then the file's name; "[*]" is
// where the window shows its unsaved-changes mark.
inline constexpr const char* kFileCaption = "%1 — %2[*]";
inline constexpr const char* kReadOnlyFileCaption = "%1 — %2 (только для чтения)[*]";
// Changes made before any file was opened or saved.
inline constexpr const char* kUnsavedCaption = "%1[*]";
// What the lock beside a schedule says when it tells no time.
inline constexpr const char* kUnknownLockTime = "неизвестного времени";
inline constexpr const char* kLockTimeFormat = "dd.MM.yyyy HH:mm";

// Undo and redo act on the window, not on the menu.
inline constexpr MenuItemText kUndoItem{"Undo", "Отменить"};
inline constexpr MenuItemText kRedoItem{"Redo", "Вернуть"};

// --- the window ---
inline constexpr int kBuiltWindowWidth = 812;  // narrowed by the one-time layout
inline constexpr int kWindowHeight = 564;
inline constexpr int kContentWidth = 766;
inline constexpr int kContentHeight = 1401;  // 20 rows 70 apart, the last one 71 high
inline constexpr int kGridRowHeight = 16;    // of the hidden schedule grid

// --- employee rows ---
inline constexpr int kRows = 20;
inline constexpr int kRowPitch = 70;
inline constexpr int kRowHeight = 71;
inline constexpr int kBuiltRowWidth = 786;
// Row panel tops before the one-time layout puts every row at 70 x (n - 1).
inline constexpr std::array<int, kRows> kBuiltRowTops{0,   70,  140, 155, 170, 185, 200, 210, 220, 230,
                                                      240, 250, 260, 270, 280, 290, 300, 310, 320, 330};
// The one-time layout narrows the rows and the window and pulls the totals left by this much.
inline constexpr int kLayoutShift = 20;
inline constexpr int kNameLabelTop = 12;

// A control of row n is named word + (factor x n + offset); a bar adds its period number.
struct ControlName {
    const char* word;
    int factor;
    int offset;
};
constexpr int NameNumber(ControlName name, int row) { return name.factor * row + name.offset; }

inline constexpr ControlName kRowPanelName{"Panel", 11, -10};

enum class RowControl {
    NameLabel,
    PeriodList,
    FromLabel,
    StartEdit,
    ToLabel,
    EndEdit,
    TotalLabel,
    TotalEdit,
    Timeline
};

struct RowControlDef {
    RowControl kind;
    ControlName name;
    QRect built;          // place in the row panel as built
    const char* caption;  // labels only
};

// In the order of creation, which is also the keyboard focus order within a row.
inline constexpr std::array<RowControlDef, 9> kRowControls{{
    {RowControl::NameLabel, {"Label", 4, -3}, QRect(10, 5, 186, 16), ".."},
    {RowControl::PeriodList, {"ComboBox", 1, 0}, QRect(232, 5, 204, 21), nullptr},
    {RowControl::FromLabel, {"Label", 4, -2}, QRect(445, 10, 11, 16), "с"},
    {RowControl::StartEdit, {"Edit", 3, -2}, QRect(460, 5, 72, 21), nullptr},
    {RowControl::ToLabel, {"Label", 4, -1}, QRect(535, 10, 16, 16), "по"},
    {RowControl::EndEdit, {"Edit", 3, -1}, QRect(555, 5, 73, 21), nullptr},
    {RowControl::TotalLabel, {"Label", 4, 0}, QRect(690, 2, 61, 26), "Всего дней отпуска :"},
    {RowControl::TotalEdit, {"Edit", 3, 0}, QRect(750, 5, 31, 21), nullptr},
    {RowControl::Timeline, {"Image", 1, 0}, QRect(5, 28, 740, 40), nullptr},
}};

inline constexpr int kPeriodListVisibleItems = 10;
// A name label shows about 40 characters; laying out more only stalls the window (a file may
// hold a name of megabytes), so it is handed this much of the name at most.
inline constexpr int kNameShownLimit = 1000;

// --- period bars ---
inline constexpr int kBarTop = 35;
inline constexpr int kBarHeight = 21;
inline constexpr int kBuiltBarWidth = 52;
inline constexpr std::array<int, 10> kBuiltBarLefts{10, 75, 135, 190, 245, 300, 355, 410, 465, 520};

// Alt+Left / Alt+Right move the chosen period's bar by this many days; with Shift by a week.
inline constexpr int kKeyStepDays = 1;
inline constexpr int kKeyWeekDays = 7;

inline constexpr QColor kNavy{0, 0, 128};
inline constexpr QColor kMaroon{128, 0, 0};
// A marked bar's own pattern over its maroon: light rising lines, and a black outline that keeps
// it at least 3:1 against every month's cell (maroon alone is 2.7:1 on red).
inline constexpr QColor kMarkedHatch{255, 255, 255};
inline constexpr int kMarkedHatchWidth = 1;
inline constexpr int kMarkedHatchStep = 5;
inline constexpr QColor kMarkedOutline{0, 0, 0};
inline constexpr int kMarkedOutlineWidth = 1;

// --- the timeline picture ---
inline constexpr int kTimelineWidth = 734;
inline constexpr int kTimelineHeight = 40;
inline constexpr QColor kTimelineFrame{0, 0, 0};
inline constexpr QColor kSilver{192, 192, 192};
inline constexpr QColor kYellow{255, 255, 0};
inline constexpr QColor kLime{0, 255, 0};
inline constexpr QColor kRed{255, 0, 0};
inline constexpr std::array<QColor, 12> kMonthColours{kSilver, kSilver, kYellow, kYellow, kYellow, kLime,
                                                      kLime,   kLime,   kRed,    kRed,    kRed,    kSilver};

}  // namespace window

namespace window {

// --- tooltips (UTF-8) ---
// %1 is the text typed into a date edit that could not be read as a date.
inline constexpr const char* kUnreadDateTip = "Дата «%1» не понята, осталась прежняя. Введите её в виде 01.06.2027";
inline constexpr const char* kNoDeputiesTip = "Замещающих нет";
inline constexpr const char* kDragTipDash = " – ";
// A row's total explained: «28 календарных дней, из них праздничных: 1, дней отпуска: 27»; %1 is
// the calendar days with their noun.
inline constexpr const char* kTotalTip = "%1, из них праздничных: %2, дней отпуска: %3";
// A name cut by its label is shown whole above what the name's tooltip says besides.
inline constexpr const char* kNameTipSeparator = "\n";

}  // namespace window
