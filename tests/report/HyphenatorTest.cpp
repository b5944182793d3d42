// Where the PDF's columns may break a word: between syllables by the Russian patterns, never
// leaving one letter alone, after a hyphen of the word's own, nowhere in numbers or Latin words.
#include <gtest/gtest.h>

#include <QStringList>

#include "report/Hyphenator.h"

namespace report {
namespace {

// The word with "-" at each place it may be broken.
QString Marked(const QString& word) {
    QString marked = word;
    const std::vector<int> breaks = Hyphenator::Russian().Breaks(word);
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) {
        marked.insert(*it, QLatin1Char('|'));
    }
    return marked;
}

TEST(Hyphenator, BreaksBetweenSyllablesOnly) {
    ASSERT_TRUE(Hyphenator::Russian().Loaded()) << "hyphen-ru is missing: run scripts/install-deps.sh";
    // Every place given is a boundary of syllables these words have.
    struct Case {
        const char* word;
        QStringList allowed;  // the word split at every boundary a break may take
    };
    const Case cases[] = {
        {"Производственный", {"Про", "из", "вод", "ствен", "ный"}},
        {"подразделение", {"под", "раз", "де", "ле", "ние"}},
        {"бухгалтерия", {"бух", "гал", "те", "рия"}},
        {"налогообложению", {"на", "ло", "го", "об", "ло", "же", "нию"}},
        {"Специалист", {"Спе", "ци", "а", "лист"}},
    };
    for (const Case& c : cases) {
        const QString word = QString::fromUtf8(c.word);
        const std::vector<int> breaks = Hyphenator::Russian().Breaks(word);
        EXPECT_FALSE(breaks.empty()) << c.word;
        std::vector<int> boundaries;
        int at = 0;
        for (const QString& piece : c.allowed) {
            at += static_cast<int>(piece.size());
            boundaries.push_back(at);
        }
        for (const int b : breaks) {
            EXPECT_GE(b, 2) << Marked(word).toStdString();
            EXPECT_LE(b, word.size() - 2) << Marked(word).toStdString();
            EXPECT_NE(std::find(boundaries.begin(), boundaries.end(), b), boundaries.end())
                << "inside a syllable: " << Marked(word).toStdString();
        }
    }
}

TEST(Hyphenator, OwnHyphensNumbersAndOtherLetters) {
    EXPECT_EQ(Marked(QStringLiteral("Римский-Корсаков")).count(QLatin1Char('|')) >= 1, true);
    EXPECT_TRUE(Marked(QStringLiteral("Римский-Корсаков")).contains(QStringLiteral("-|")));
    EXPECT_TRUE(Hyphenator::Russian().Breaks(QStringLiteral("01.06.2027")).empty());
    EXPECT_TRUE(Hyphenator::Russian().Breaks(QStringLiteral("Management")).empty());
    EXPECT_TRUE(Hyphenator::Russian().Breaks(QStringLiteral("ёж")).empty());
    const Hyphenator missing("/nonexistent/hyph_ru_RU.dic");
    EXPECT_FALSE(missing.Loaded());
    EXPECT_TRUE(missing.Breaks(QStringLiteral("подразделение")).empty());
}

}  // namespace
}  // namespace report
