/*
 * Declines a name word by word: Split cuts it into surname, given names and patronymic, GenderOf
 * settles one gender for them all, and each kind of word has its own rules for the ending. The
 * rules match on a lower-case copy while Replace edits the word as written, which keeps its
 * capitals. The first rule that fits returns, so special endings have to stand before general
 * ones. When the gender stays unknown, the words are left undeclined.
 */
#include "report/RussianName.h"

#include <array>

#include <QStringList>

namespace report {

namespace {

// Endings as the rules read them, on the lower-case word.
constexpr std::array<const char*, 8> kIndeclinableEndings = {"о", "е", "э", "и", "ы", "у", "ю", "ых"};
constexpr std::array<const char*, 4> kForeignVowelEndings = {"иа", "уа", "оа", "еа"};  // Гамсахурдиа
constexpr std::array<const char*, 4> kTurkicSon = {"оглы", "оглу", "улы", "уулу"};
constexpr std::array<const char*, 3> kTurkicDaughter = {"кызы", "гызы", "кизи"};
// First names in -а / -я that are men's, and women's names that end otherwise.
constexpr std::array<const char*, 15> kMenInA = {"никита", "илья",   "кузьма",  "фома",    "лука",
                                                 "савва",  "данила", "гаврила", "фока",    "ерёма",
                                                 "муса",   "иса",    "хамза",   "абдулла", "мустафа"};
constexpr std::array<const char*, 22> kWomenOtherwise = {
    "любовь", "нинель",   "адель",    "юдифь",   "эсфирь", "руфь",    "рахиль", "ассоль",
    "айгуль", "гульнар",  "гульназ",  "гульшат", "айнур",  "дильнур", "лейсан", "алсу",
    "кэтрин", "элизабет", "маргарет", "ирэн",    "ингрид", "мэри"};
// Men's first names whose vowel drops before an ending.
struct Irregular {
    const char* word;
    const char* dative;
};
// Matched as whole words. «Петр» has its own entry because е and ё compare as different letters.
constexpr std::array<Irregular, 4> kIrregularFirstNames = {
    {{"пётр", "петру"}, {"петр", "петру"}, {"павел", "павлу"}, {"лев", "льву"}}};

// The endings are lower-case and the comparison minds case, so callers pass a lower-case word.
bool EndsWith(const QString& word, const char* ending) { return word.endsWith(QString::fromUtf8(ending)); }

template <std::size_t N>
bool EndsWithAny(const QString& word, const std::array<const char*, N>& endings) {
    for (const char* ending : endings) {
        if (EndsWith(word, ending)) {
            return true;
        }
    }
    return false;
}

template <std::size_t N>
bool IsOneOf(const QString& word, const std::array<const char*, N>& words) {
    for (const char* one : words) {
        if (word == QString::fromUtf8(one)) {
            return true;
        }
    }
    return false;
}

bool IsVowel(QChar c) { return QStringLiteral("аеёиоуыэюя").contains(c); }

// `word` with its last `cut` letters replaced by `ending`, the ending in capitals when the word's
// last letter was one.
QString Replace(const QString& word, int cut, const char* ending) {
    QString tail = QString::fromUtf8(ending);
    // The last letter decides: «ИВАНОВ» becomes «ИВАНОВУ», «Иванов» becomes «Иванову».
    if (!word.isEmpty() && word.back().isUpper()) {
        tail = tail.toUpper();
    }
    return word.left(word.size() - cut) + tail;
}

// Initials («И.», «И.П.») and the like stay as written.
bool IsInitials(const QString& word) { return word.contains(QLatin1Char('.')) || word.size() == 1; }

// The particle counts as the whole word or after a hyphen («Гейдар-оглы»), not as the tail of some
// other word.
bool IsTurkicSon(const QString& lower) {
    for (const char* son : kTurkicSon) {
        if (lower == QString::fromUtf8(son) || EndsWith(lower, (std::string("-") + son).c_str())) {
            return true;
        }
    }
    return false;
}

bool IsTurkicDaughter(const QString& lower) {
    for (const char* daughter : kTurkicDaughter) {
        if (lower == QString::fromUtf8(daughter) || EndsWith(lower, (std::string("-") + daughter).c_str())) {
            return true;
        }
    }
    return false;
}

// Split also relies on this to tell whether a name's last word is a patronymic at all: Unknown
// leaves the word among the given names.
Gender GenderOfPatronymic(const QString& lower) {
    if (IsTurkicSon(lower) || EndsWith(lower, "ич")) {
        return Gender::Male;
    }
    if (IsTurkicDaughter(lower) || EndsWith(lower, "вна") || EndsWith(lower, "чна")) {
        return Gender::Female;
    }
    return Gender::Unknown;
}

Gender GenderOfFirstName(const QString& lower) {
    if (lower.isEmpty() || IsInitials(lower)) {
        return Gender::Unknown;
    }
    // Both lists go before the ending rules, which would take «Никита» for a woman and «Ирэн» for
    // a man.
    if (IsOneOf(lower, kWomenOtherwise)) {
        return Gender::Female;
    }
    if (IsOneOf(lower, kMenInA)) {
        return Gender::Male;
    }
    const QChar last = lower.back();
    if (last == QChar(u'а') || last == QChar(u'я')) {
        return Gender::Female;
    }
    if (last == QChar(u'ь') || (IsVowel(last) && last != QChar(u'й'))) {
        return Gender::Unknown;  // Игорь and Любовь, Марио and Алсу: not by the ending
    }
    return last.isLetter() ? Gender::Male : Gender::Unknown;
}

// The last resort of GenderOf. A surname such as «Шевченко» fits neither list and stays Unknown.
Gender GenderOfSurname(const QString& lower) {
    for (const char* ending : {"ова", "ева", "ёва", "ина", "ына", "ская", "цкая", "ая", "яя"}) {
        if (EndsWith(lower, ending)) {
            return Gender::Female;
        }
    }
    for (const char* ending : {"ов", "ев", "ёв", "ин", "ын", "ский", "цкий", "ской", "цкой", "ый", "ой"}) {
        if (EndsWith(lower, ending)) {
            return Gender::Male;
        }
    }
    return Gender::Unknown;
}

QString SurnamePart(const QString& word, Gender gender) {
    const QString lower = word.toLower();
    // These exits precede the -а rules below, or «Гамсахурдиа» would become «Гамсахурдие».
    // One-letter and empty parts, which a stray hyphen can leave, also return here, so the code
    // below can count on two letters.
    if (lower.size() < 2 || gender == Gender::Unknown || EndsWithAny(lower, kIndeclinableEndings) ||
        EndsWith(lower, "их") || EndsWithAny(lower, kForeignVowelEndings)) {
        return word;
    }
    const QChar last = lower.back();
    if (gender == Gender::Female) {
        // Adjective-like surnames go before the general -я rule: «Толстая» gives «Толстой», not
        // «Толстае».
        if (EndsWith(lower, "ая")) {
            return Replace(word, 2, "ой");
        }
        if (EndsWith(lower, "яя")) {
            return Replace(word, 2, "ей");
        }
        // Has to come before the plain -а rule: «Иванова» gives «Ивановой», while «Глинка» falls
        // through to «Глинке».
        for (const char* ending : {"ова", "ева", "ёва", "ина", "ына"}) {
            if (EndsWith(lower, ending)) {
                return Replace(word, 1, "ой");
            }
        }
        if (EndsWith(lower, "ия")) {
            return Replace(word, 1, "и");
        }
        if (last == QChar(u'а') || last == QChar(u'я')) {
            return Replace(word, 1, "е");
        }
        return word;  // a woman's surname in a consonant does not decline
    }
    // The length test keeps short surnames out: «Толстой» gives «Толстому», but «Цой» has three
    // letters, goes on to the -й rule and gives «Цою».
    if (EndsWith(lower, "ский") || EndsWith(lower, "цкий") || EndsWith(lower, "ской") || EndsWith(lower, "цкой") ||
        EndsWith(lower, "ый") || (EndsWith(lower, "ой") && lower.size() > 3)) {
        return Replace(word, 2, "ому");
    }
    if (EndsWith(lower, "ий")) {
        // The letter before the ending picks its form, as in «Долгий», «Долгому» and «Синий»,
        // «Синему». A part that is just «ий» has no such letter, so the index is held at 0.
        const QChar before = lower.at(lower.size() - 3 >= 0 ? lower.size() - 3 : 0);
        return QStringLiteral("гкхжшчщ").contains(before) ? Replace(word, 2, "ому") : Replace(word, 2, "ему");
    }
    if (last == QChar(u'ь') || last == QChar(u'й')) {
        return Replace(word, 1, "ю");
    }
    if (EndsWith(lower, "ия")) {
        return Replace(word, 1, "и");
    }
    if (last == QChar(u'а') || last == QChar(u'я')) {
        return Replace(word, 1, "е");
    }
    // A consonant keeps its place and gains the ending: «Иванов», «Иванову». A part that ends in
    // something other than a letter is left alone.
    return last.isLetter() ? Replace(word, 0, "у") : word;
}

// Each part goes through the rules by itself with the same gender: a man's «Римский-Корсаков»
// gives «Римскому-Корсакову».
QString Surname(const QString& word, Gender gender) {
    QStringList parts = word.split(QLatin1Char('-'));
    for (QString& part : parts) {
        part = SurnamePart(part, gender);
    }
    return parts.join(QLatin1Char('-'));
}

QString FirstName(const QString& word, Gender gender) {
    const QString lower = word.toLower();
    if (IsInitials(word) || lower.size() < 2) {
        return word;
    }
    const QChar last = lower.back();
    if (gender == Gender::Female) {
        // Checked before the general -я rule: «Мария» gives «Марии», not «Марие».
        if (EndsWith(lower, "ия")) {
            return Replace(word, 1, "и");
        }
        if (last == QChar(u'а') || last == QChar(u'я')) {
            return Replace(word, 1, "е");
        }
        if (last == QChar(u'ь')) {
            return Replace(word, 1, "и");
        }
        return word;
    }
    if (gender != Gender::Male) {
        return word;
    }
    // Must run before the consonant rule, which would give «Павелу» and «Леву».
    for (const Irregular& irregular : kIrregularFirstNames) {
        if (lower == QString::fromUtf8(irregular.word)) {
            QString dative = QString::fromUtf8(irregular.dative);
            // The stem changes, so Replace cannot carry the capitals over. They are rebuilt from
            // the word: a capital last letter makes it all capitals, otherwise the first letter
            // decides.
            if (word.back().isUpper()) {
                return dative.toUpper();
            }
            dative[0] = dative[0].toUpper();
            return word.at(0).isUpper() ? dative : dative.toLower();
        }
    }
    if (last == QChar(u'й') || last == QChar(u'ь')) {
        return Replace(word, 1, "ю");
    }
    if (EndsWith(lower, "ия")) {
        return Replace(word, 1, "и");
    }
    if (last == QChar(u'а') || last == QChar(u'я')) {
        return Replace(word, 1, "е");
    }
    if (IsVowel(last)) {
        return word;  // Марио, Отто
    }
    return last.isLetter() ? Replace(word, 0, "у") : word;
}

// Only -ич for a man and -на for a woman change; the rest, «Гейдар оглы» among it, comes back as
// written.
QString Patronymic(const QString& word, Gender gender) {
    const QString lower = word.toLower();
    if (IsInitials(word)) {
        return word;
    }
    if (gender == Gender::Male && EndsWith(lower, "ич")) {
        return Replace(word, 0, "у");
    }
    if (gender == Gender::Female && EndsWith(lower, "на")) {
        return Replace(word, 1, "е");
    }
    return word;
}

// The words of a name: the surname, the given names and the patronymic, which may be two words
// («Гейдар оглы»).
struct NameWords {
    QString surname;
    QStringList given;
    QString patronymic;
};

NameWords Split(const QString& fullName) {
    QStringList words = fullName.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    NameWords name;
    if (words.isEmpty()) {
        return name;
    }
    name.surname = words.takeFirst();
    // Counted after the surname is taken, so a patronymic is looked for only in names of three
    // words or more; in «Иванов Петрович» the second word is a given name.
    if (words.size() >= 2) {
        const QString last = words.last().toLower();
        // The particle takes the word before it along: «Алиев Гейдар Али оглы» splits into
        // «Алиев», «Гейдар» and «Али оглы».
        if (IsOneOf(last, kTurkicSon) || IsOneOf(last, kTurkicDaughter)) {
            const QString particle = words.takeLast();
            name.patronymic = words.takeLast() + QLatin1Char(' ') + particle;
        } else if (GenderOfPatronymic(last) != Gender::Unknown) {
            name.patronymic = words.takeLast();
        }
    }
    name.given = words;
    return name;
}

// Each source is asked only when the one before it is missing or tells nothing. In «Иванова А. П.»
// the initials say nothing, so the surname decides and the result is «Ивановой А. П.».
Gender GenderOf(const NameWords& name) {
    if (!name.patronymic.isEmpty()) {
        const Gender gender = GenderOfPatronymic(name.patronymic.toLower());
        if (gender != Gender::Unknown) {
            return gender;
        }
    }
    if (!name.given.isEmpty()) {
        const Gender gender = GenderOfFirstName(name.given.first().toLower());
        if (gender != Gender::Unknown) {
            return gender;
        }
    }
    return GenderOfSurname(name.surname.toLower());
}

}  // namespace

Gender GenderOfName(const QString& fullName) { return GenderOf(Split(fullName)); }

QString DativeName(const QString& fullName) {
    const NameWords name = Split(fullName);
    // Empty or blank input comes back untouched. Any other name is rebuilt with single spaces
    // between its words, even if no word declines.
    if (name.surname.isEmpty()) {
        return fullName;
    }
    const Gender gender = GenderOf(name);
    QStringList words{Surname(name.surname, gender)};
    for (const QString& given : name.given) {
        words << FirstName(given, gender);
    }
    if (!name.patronymic.isEmpty()) {
        words << Patronymic(name.patronymic, gender);
    }
    return words.join(QLatin1Char(' '));
}

}  // namespace report
