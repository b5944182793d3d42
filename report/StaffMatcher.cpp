#include "report/StaffMatcher.h"

#include <algorithm>
#include <limits>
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

namespace {

// (hash, line index) pairs sorted by hash: an index of a quarter of a million lines in a few MB.
using HashIndex = std::vector<std::pair<std::size_t, int>>;

std::vector<int> LinesWithHash(const HashIndex& index, std::size_t hash) {
    std::vector<int> lines;
    for (auto it = std::lower_bound(index.begin(), index.end(), std::pair(hash, std::numeric_limits<int>::min()));
         it != index.end() && it->first == hash; ++it) {
        lines.push_back(it->second);
    }
    return lines;
}

}  // namespace

std::vector<StaffMatch> StaffMatcher::Match(const std::vector<QString>& names,
                                            const std::vector<QString>& units) const {
    const std::vector<StaffLine>& lines = staff_.Lines();
    HashIndex byKey;
    HashIndex bySurname;  // staff lines that take part in the initials rule
    byKey.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString key = NameKey(lines[i].Name());
        byKey.emplace_back(qHash(key), static_cast<int>(i));
        const qsizetype space = key.indexOf(QLatin1Char(' '));
        if (space > 0) {
            bySurname.emplace_back(qHash(QStringView(key).left(space)), static_cast<int>(i));
        }
    }
    std::sort(byKey.begin(), byKey.end());
    std::sort(bySurname.begin(), bySurname.end());
    const auto keyOf = [&](int i) { return NameKey(lines[static_cast<std::size_t>(i)].Name()); };
    const auto partsOf = [&](int i) { return SplitName(keyOf(i)); };

    // Of several lines that fit, those of the unit the name's schedule stands for.
    const auto inUnit = [&](std::size_t n, const std::vector<int>& fit) {
        std::vector<int> chosen;
        if (n >= units.size() || units[n].trimmed().isEmpty()) {
            return chosen;
        }
        const QString unit = NameKey(units[n]);
        for (const int i : fit) {
            if (NameKey(lines[static_cast<std::size_t>(i)].Unit()) == unit) {
                chosen.push_back(i);
            }
        }
        return chosen;
    };
    const auto decide = [&](std::size_t n, const std::vector<int>& fit) -> StaffMatch {
        if (fit.size() == 1) {
            return {StaffMatchKind::Found, fit.front(), {}};
        }
        if (const std::vector<int> chosen = inUnit(n, fit); chosen.size() == 1) {
            return {StaffMatchKind::Found, chosen.front(), {}};
        }
        StaffMatch match;
        match.kind = StaffMatchKind::Ambiguous;
        for (const int i : fit) {
            match.candidates.push_back(lines[static_cast<std::size_t>(i)].line);
        }
        return match;
    };

    std::vector<StaffMatch> matches(names.size());
    std::vector<std::optional<NameParts>> nameParts(names.size());
    for (std::size_t n = 0; n < names.size(); ++n) {
        const QString key = NameKey(names[n]);
        if (key.isEmpty()) {
            continue;
        }
        std::vector<int> exact;
        for (const int i : LinesWithHash(byKey, qHash(key))) {
            if (keyOf(i) == key) {
                exact.push_back(i);
            }
        }
        if (!exact.empty()) {
            matches[n] = decide(n, exact);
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
        for (const int i : LinesWithHash(bySurname, qHash(nameParts[n]->surname))) {
            const std::optional<NameParts> staff = partsOf(i);
            if (staff && Fits(*staff, *nameParts[n])) {
                ++fitted[i];
            }
        }
    }
    for (std::size_t n = 0; n < names.size(); ++n) {
        if (!nameParts[n]) {
            continue;
        }
        std::vector<int> candidates;
        for (const int i : LinesWithHash(bySurname, qHash(nameParts[n]->surname))) {
            const std::optional<NameParts> staff = partsOf(i);
            if (!staff) {
                continue;
            }
            if (nameParts[n]->abbreviated ? Fits(*nameParts[n], *staff)
                                          : (Fits(*staff, *nameParts[n]) && fitted[i] == 1)) {
                candidates.push_back(i);
            }
        }
        if (!candidates.empty()) {
            matches[n] = decide(n, candidates);
        }
    }
    return matches;
}

}  // namespace report
