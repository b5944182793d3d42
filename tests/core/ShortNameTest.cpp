// Short forms of names for lists of many: whole words and the initials of whole words only.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/ShortName.h"

namespace core {
namespace {

TEST(ShortName, WholeWordsAndTheirInitials) {
    struct Case {
        std::u32string_view name;
        std::u32string_view shortened;
    };
    const Case cases[] = {
        {U"Иванов Иван Иванович", U"Иванов И. И."},
        {U"  Иванов   Иван  ", U"Иванов И."},
        {U"Иванов", U"Иванов"},
        {U"Иванов И. И.", U"Иванов И. И."},
        {U"Иванов И.И.", U"Иванов И.И."},
        {U"Smith John Paul", U"Smith J. P."},
        {U"Ёлкина ёлка Ёлковна", U"Ёлкина ё. Ё."},
        // Words after the name stay whole while they fit.
        {U"Иванов Иван Иванович (стажёр)", U"Иванов И. И. (стажёр)"},
        {U"Мамедов Рашид Гасан оглы", U"Мамедов Р. Г. оглы"},
        // A word that begins with no letter is no name: it and what follows stay whole.
        {U"Иванов (старший) Иван", U"Иванов (старший) Иван"},
        {U"Петров 2", U"Петров 2"},
        // Too long a rest gives way to one «…», never a dot after each of its words.
        {U"Константинопольский-Преображенский Александр Владимирович (ведущий научный сотрудник "
         U"управления перспективного развития систем связи, координации и планирования)",
         U"Константинопольский-Преображенский А. В. …"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortName(c.name), c.shortened);
    }
}

}  // namespace
}  // namespace core
