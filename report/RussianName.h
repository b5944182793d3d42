#pragma once
// A person's full name in the dative, as a notice addresses its employee («Иванову Ивану
// Ивановичу»): surname, first name and patronymic declined by the standard rules of Russian, the
// gender taken from the patronymic (then the first name, then the surname). What does not decline
// stays as written: surnames in -о, -е, -и, -у, -ых, -их, a woman's surname ending in a consonant,
// foreign names of those endings, initials, and the Turkic «оглы» / «кызы» with the father's name.
// A double surname declines part by part; the case of the letters is kept.
#include <QString>

namespace report {

enum class Gender { Male, Female, Unknown };

// «Фамилия Имя Отчество» (or fewer words): the gender its words tell.
Gender GenderOfName(const QString& fullName);

QString DativeName(const QString& fullName);

}  // namespace report
