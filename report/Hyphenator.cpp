#include "report/Hyphenator.h"

#include <hyphen.h>

#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define REPORT_LEAK_CHECKED 1
#endif
#endif

namespace report {

namespace {

// libhyphen keeps a few bytes of every dictionary it loads after the dictionary is freed: under
// the leak checker of the sanitizer build, what it allocates while loading is not counted.
HyphenDict* LoadPatterns(const char* patterns) {
#if defined(REPORT_LEAK_CHECKED)
    const __lsan::ScopedDisabler notCounted;
#endif
    return hnj_hyphen_load(patterns);
}

constexpr int kLeastLetters = 2;  // on either side of a break
// The patterns are in KOI8-R: the lower-case Cyrillic letters from 0xC0 on, in this order.
constexpr char16_t kKoi8Letters[] = u"юабцдефгхийклмнопярстужвьызшэщчъ";
constexpr unsigned char kKoi8First = 0xC0;

// The KOI8-R byte of a lower-case Cyrillic letter («ё» as «е»); 0 for any other character.
unsigned char Koi8(QChar c) {
    const char16_t lower = c.toLower().unicode();
    const char16_t letter = lower == u'ё' ? u'е' : lower;
    for (unsigned char i = 0; kKoi8Letters[i] != 0; ++i) {
        if (kKoi8Letters[i] == letter) {
            return static_cast<unsigned char>(kKoi8First + i);
        }
    }
    return 0;
}

}  // namespace

Hyphenator::Hyphenator(const char* patterns) : dictionary_(LoadPatterns(patterns)) {}

Hyphenator::~Hyphenator() {
    if (dictionary_ != nullptr) {
        hnj_hyphen_free(dictionary_);
    }
}

const Hyphenator& Hyphenator::Russian() {
    static const Hyphenator russian(kRussianPatterns);
    return russian;
}

void Hyphenator::BreaksOfLetters(QStringView letters, int offset, std::vector<int>& breaks) const {
    const int size = static_cast<int>(letters.size());
    if (dictionary_ == nullptr || size < 2 * kLeastLetters) {
        return;
    }
    std::string word(static_cast<std::size_t>(size), '\0');
    for (int i = 0; i < size; ++i) {
        const unsigned char byte = Koi8(letters[i]);
        if (byte == 0) {
            return;  // not a Russian word
        }
        word[static_cast<std::size_t>(i)] = static_cast<char>(byte);
    }
    std::string hyphens(static_cast<std::size_t>(size) + 5, '\0');
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    if (hnj_hyphen_hyphenate2(dictionary_, word.data(), size, hyphens.data(), nullptr, &rep, &pos, &cut) == 0) {
        for (int i = kLeastLetters - 1; i < size - kLeastLetters; ++i) {
            if ((hyphens[static_cast<std::size_t>(i)] & 1) != 0) {
                breaks.push_back(offset + i + 1);
            }
        }
    }
    if (rep != nullptr) {
        for (int i = 0; i < size; ++i) {
            free(rep[i]);
        }
        free(rep);
        free(pos);
        free(cut);
    }
}

std::vector<int> Hyphenator::Breaks(QStringView word) const {
    std::vector<int> breaks;
    // Runs of letters: each hyphenated by itself; after a hyphen of the word's own it may break.
    const int size = static_cast<int>(word.size());
    int start = 0;
    while (start < size) {
        while (start < size && !word[start].isLetter()) {
            if (word[start] == QLatin1Char('-') && start > 0 && start + 1 < size) {
                breaks.push_back(start + 1);
            }
            ++start;
        }
        int end = start;
        while (end < size && word[end].isLetter()) {
            ++end;
        }
        BreaksOfLetters(word.mid(start, end - start), start, breaks);
        start = end;
    }
    return breaks;
}

}  // namespace report
