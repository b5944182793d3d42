#include "report/StaffMatcher.h"

#include <optional>
#include <unordered_map>

#include <QHash>
#include <QStringList>

namespace report {

namespace {

// A name split for the initials rule: the surname, then either the initials or the given names.
struct NameParts {
    QString surname;
    QString initials;  // "сп" for both forms: the initials written, or the given names' first letters
    bool abbreviated = false;
};

// "иванов с. п." / "иванов с.п." / "иванов с п" -> abbreviated "иванов" + "сп";
// "иванов сергей петрович" -> "иванов" + "сп". nullopt for a single word or anything else.
std::optional<NameParts> SplitName(const QString& key) {
    const qsizetype space = key.indexOf(QLatin1Char(' '));
    if (space <= 0) {
        return std::nullopt;
    }
    NameParts parts;
    parts.surname = key.left(space);
    const QString rest = key.mid(space + 1);
    // Initials: one or two letters, each alone or followed by a dot.
    QString letters;
    bool initials = true;
    bool afterLetter = false;
    for (const QChar c : rest) {
        if (c.isLetter()) {
            if (afterLetter) {
                initials = false;
                break;
            }
            letters += c;
            afterLetter = true;
        } else if (c == QLatin1Char('.') || c == QLatin1Char(' ')) {
            afterLetter = false;
        } else {
            initials = false;
            break;
        }
    }
    if (initials && !letters.isEmpty() && letters.size() <= 2) {
        parts.initials = letters;
        parts.abbreviated = true;
        return parts;
    }
    const QStringList given = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& word : given) {
        if (word.size() < 2 || !word.at(0).isLetter()) {
            return std::nullopt;
        }
        parts.initials += word.at(0);
    }
    return parts;
}

// Whether an abbreviated name fits a full one: the same surname, and its initials begin the full
// name's (Иванов С. fits Иванов Сергей Петрович too).
bool Fits(const NameParts& abbreviated, const NameParts& full) {
    return abbreviated.abbreviated && !full.abbreviated && abbreviated.surname == full.surname &&
           full.initials.startsWith(abbreviated.initials);
}

}  // namespace

QString NameKey(const QString& name) {
    QString key;
    key.reserve(name.size());
    bool space = false;
    for (const QChar c : name.toLower()) {
        if (c.isSpace()) {
            space = !key.isEmpty();
            continue;
        }
        if (space) {
            key += QLatin1Char(' ');
        }
        space = false;
        key += c == QChar(0x0451) ? QChar(0x0435) : c;
    }
    return key;
}

std::vector<StaffMatch> StaffMatcher::Match(const std::vector<QString>& names) const {
    const std::vector<StaffLine>& lines = staff_.Lines();
    QHash<QString, std::vector<int>> byKey;
    QHash<QString, std::vector<int>> bySurname;  // staff lines that take part in the initials rule
    std::vector<std::optional<NameParts>> staffParts(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString key = NameKey(lines[i].name);
        byKey[key].push_back(static_cast<int>(i));
        staffParts[i] = SplitName(key);
        if (staffParts[i]) {
            bySurname[staffParts[i]->surname].push_back(static_cast<int>(i));
        }
    }

    std::vector<StaffMatch> matches(names.size());
    std::vector<std::optional<NameParts>> nameParts(names.size());
    for (std::size_t n = 0; n < names.size(); ++n) {
        const QString key = NameKey(names[n]);
        const auto exact = byKey.constFind(key);
        if (exact != byKey.cend() && !key.isEmpty()) {
            if (exact->size() == 1) {
                matches[n] = {StaffMatchKind::Found, exact->front(), {}};
            } else {
                matches[n].kind = StaffMatchKind::Ambiguous;
                for (const int i : *exact) {
                    matches[n].candidates.push_back(lines[static_cast<std::size_t>(i)].line);
                }
            }
            continue;
        }
        nameParts[n] = SplitName(key);
    }

    // How many schedule employees still unmatched each abbreviated staff line fits.
    std::unordered_map<int, int> fitted;
    for (std::size_t n = 0; n < names.size(); ++n) {
        if (!nameParts[n] || nameParts[n]->abbreviated) {
            continue;
        }
        for (const int i : bySurname.value(nameParts[n]->surname)) {
            if (Fits(*staffParts[static_cast<std::size_t>(i)], *nameParts[n])) {
                ++fitted[i];
            }
        }
    }
    for (std::size_t n = 0; n < names.size(); ++n) {
        if (!nameParts[n]) {
            continue;
        }
        std::vector<int> candidates;
        for (const int i : bySurname.value(nameParts[n]->surname)) {
            const NameParts& staff = *staffParts[static_cast<std::size_t>(i)];
            if (nameParts[n]->abbreviated ? Fits(*nameParts[n], staff)
                                          : (Fits(staff, *nameParts[n]) && fitted[i] == 1)) {
                candidates.push_back(i);
            }
        }
        if (candidates.size() == 1) {
            matches[n] = {StaffMatchKind::Found, candidates.front(), {}};
        } else if (candidates.size() > 1) {
            matches[n].kind = StaffMatchKind::Ambiguous;
            for (const int i : candidates) {
                matches[n].candidates.push_back(lines[static_cast<std::size_t>(i)].line);
            }
        }
    }
    return matches;
}

}  // namespace report
