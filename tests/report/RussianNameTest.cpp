// The employee's name in the dative, as a notice addresses them: a table of names of every kind
// an office has — Russian men and women, adjectival and indeclinable surnames, double surnames,
// Turkic patronymics, foreign names, initials — and the gender each name tells.
#include <gtest/gtest.h>

#include <ostream>

#include "report/RussianName.h"

namespace report {
namespace {

struct DativeCase {
    const char* name;
    const char* dative;
};

void PrintTo(const DativeCase& c, std::ostream* out) { *out << c.name; }

class Dative : public ::testing::TestWithParam<DativeCase> {};

TEST_P(Dative, DeclinedByTheStandardRules) {
    EXPECT_EQ(DativeName(QString::fromUtf8(GetParam().name)).toStdString(), GetParam().dative);
}

INSTANTIATE_TEST_SUITE_P(Table, Dative,
                         ::testing::Values(
                             // Men: -ов, -ев, -ин, consonants, soft endings, the vowel that drops in Пётр, Павел, Лев.
                             DativeCase{"Иванов Иван Иванович", "Иванову Ивану Ивановичу"},
                             DativeCase{"Петров Пётр Петрович", "Петрову Петру Петровичу"},
                             DativeCase{"Алексеев Павел Сергеевич", "Алексееву Павлу Сергеевичу"},
                             DativeCase{"Пушкин Лев Ильич", "Пушкину Льву Ильичу"},
                             DativeCase{"Шмидт Андрей Юрьевич", "Шмидту Андрею Юрьевичу"},
                             DativeCase{"Гоголь Николай Васильевич", "Гоголю Николаю Васильевичу"},
                             DativeCase{"Кочубей Игорь Кузьмич", "Кочубею Игорю Кузьмичу"},
                             DativeCase{"Гайдай Юрий Николаевич", "Гайдаю Юрию Николаевичу"},
                             DativeCase{"Зуев Никита Фомич", "Зуеву Никите Фомичу"},
                             DativeCase{"Ильин Илья Лукич", "Ильину Илье Лукичу"},
                             DativeCase{"Глинка Михаил Иванович", "Глинке Михаилу Ивановичу"},
                             DativeCase{"Зозуля Василий Петрович", "Зозуле Василию Петровичу"},
                             DativeCase{"Берия Лаврентий Павлович", "Берии Лаврентию Павловичу"},
                             // Adjectival surnames, both genders.
                             DativeCase{"Достоевский Фёдор Михайлович", "Достоевскому Фёдору Михайловичу"},
                             DativeCase{"Трубецкой Сергей Петрович", "Трубецкому Сергею Петровичу"},
                             DativeCase{"Толстой Алексей Николаевич", "Толстому Алексею Николаевичу"},
                             DativeCase{"Горький Максим Алексеевич", "Горькому Максиму Алексеевичу"},
                             DativeCase{"Достоевская Анна Григорьевна", "Достоевской Анне Григорьевне"},
                             DativeCase{"Толстая Софья Андреевна", "Толстой Софье Андреевне"},
                             // Women: -ова, -ина, -а, -я, -ия, soft signs; a consonant surname does not decline.
                             DativeCase{"Иванова Мария Ивановна", "Ивановой Марии Ивановне"},
                             DativeCase{"Пушкина Наталья Николаевна", "Пушкиной Наталье Николаевне"},
                             DativeCase{"Кузнецова Анна Ильинична", "Кузнецовой Анне Ильиничне"},
                             DativeCase{"Лапа Ольга Никитична", "Лапе Ольге Никитичне"},
                             DativeCase{"Шмидт Любовь Андреевна", "Шмидт Любови Андреевне"},
                             DativeCase{"Гоголь Татьяна Петровна", "Гоголь Татьяне Петровне"},
                             DativeCase{"Зозуля Анастасия Сергеевна", "Зозуле Анастасии Сергеевне"},
                             // Surnames that never decline.
                             DativeCase{"Шевченко Тарас Григорьевич", "Шевченко Тарасу Григорьевичу"},
                             DativeCase{"Шевченко Оксана Тарасовна", "Шевченко Оксане Тарасовне"},
                             DativeCase{"Черных Иван Сергеевич", "Черных Ивану Сергеевичу"},
                             DativeCase{"Долгих Анна Петровна", "Долгих Анне Петровне"},
                             DativeCase{"Гамсахурдиа Звиад Константинович", "Гамсахурдиа Звиаду Константиновичу"},
                             DativeCase{"Джугели Нино Георгиевна", "Джугели Нино Георгиевне"},
                             // Double surnames: part by part.
                             DativeCase{"Римский-Корсаков Николай Андреевич", "Римскому-Корсакову Николаю Андреевичу"},
                             DativeCase{"Петрова-Водкина Мария Кузьминична", "Петровой-Водкиной Марии Кузьминичне"},
                             DativeCase{"Салтыков-Щедрин Михаил Евграфович", "Салтыкову-Щедрину Михаилу Евграфовичу"},
                             DativeCase{"Шевченко-Петров Олег Игоревич", "Шевченко-Петрову Олегу Игоревичу"},
                             // Turkic patronymics: the father's name and «оглы» / «кызы» stay.
                             DativeCase{"Мамедов Ильхам Гейдар оглы", "Мамедову Ильхаму Гейдар оглы"},
                             DativeCase{"Алиева Лейла Гусейн кызы", "Алиевой Лейле Гусейн кызы"},
                             DativeCase{"Гасанов Эльдар Рашид-оглы", "Гасанову Эльдару Рашид-оглы"},
                             // Foreign names: men's consonants decline, women's do not; vowels stay.
                             DativeCase{"Смит Джон", "Смиту Джону"}, DativeCase{"Смит Кэтрин", "Смит Кэтрин"},
                             DativeCase{"Гюго Виктор", "Гюго Виктору"}, DativeCase{"Росси Марио", "Росси Марио"},
                             DativeCase{"Ли Вэй", "Ли Вэю"},
                             DativeCase{"Хабибуллина Айгуль Рашитовна", "Хабибуллиной Айгули Рашитовне"},
                             // Initials stay; the gender comes from the surname; unknown leaves it as it is.
                             DativeCase{"Иванов И. И.", "Иванову И. И."}, DativeCase{"Иванова А. П.", "Ивановой А. П."},
                             DativeCase{"Шмидт А. А.", "Шмидт А. А."},
                             // The case of the letters is kept; spaces made single.
                             DativeCase{"ИВАНОВ  ИВАН ИВАНОВИЧ", "ИВАНОВУ ИВАНУ ИВАНОВИЧУ"}, DativeCase{"", ""}),
                         [](const ::testing::TestParamInfo<DativeCase>& info) { return std::to_string(info.index); });

TEST(GenderOfName, FromThePatronymicThenTheFirstNameThenTheSurname) {
    EXPECT_EQ(GenderOfName(QStringLiteral("Сидоренко Саша Петровна")), Gender::Female);
    EXPECT_EQ(GenderOfName(QStringLiteral("Сидоренко Женя Ильич")), Gender::Male);
    EXPECT_EQ(GenderOfName(QStringLiteral("Сидоренко Никита")), Gender::Male);
    EXPECT_EQ(GenderOfName(QStringLiteral("Сидоренко Алсу")), Gender::Female);
    EXPECT_EQ(GenderOfName(QStringLiteral("Сидорова И. И.")), Gender::Female);
    EXPECT_EQ(GenderOfName(QStringLiteral("Сидоренко И. И.")), Gender::Unknown);
}

}  // namespace
}  // namespace report
