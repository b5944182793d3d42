#pragma once
// Where a Russian word may be broken at a line's end: between syllables, as the hyphenation
// patterns of Debian's hyphen-ru (read by libhyphen) say, never leaving a single letter on either
// side. Words of other letters, numbers and a missing dictionary give no place at all.
#include <vector>

#include <QStringView>

struct _HyphenDict;  // libhyphen's dictionary

namespace report {

inline constexpr char kRussianPatterns[] = "/usr/share/hyphen/hyph_ru_RU.dic";

class Hyphenator {
public:
    // The patterns of the process, read on the first call from any thread.
    static const Hyphenator& Russian();

    // The places (1 .. size-1) before which `word` may be broken, ascending. A word with a hyphen
    // of its own («Римский-Корсаков») may also be broken after it.
    std::vector<int> Breaks(QStringView word) const;

    bool Loaded() const { return dictionary_ != nullptr; }

    explicit Hyphenator(const char* patterns);
    ~Hyphenator();
    Hyphenator(const Hyphenator&) = delete;
    Hyphenator& operator=(const Hyphenator&) = delete;

private:
    void BreaksOfLetters(QStringView letters, int offset, std::vector<int>& breaks) const;

    ::_HyphenDict* dictionary_ = nullptr;
};

}  // namespace report
