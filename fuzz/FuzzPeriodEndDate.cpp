// The last day of a period from a real start date (years 1 to 9999) and 1 to 366 days, against
// the calendar of the C++ library: the start written with any separators and noise around its
// eight digits.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/DateText.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr int kFirstYear = 1;    // year 0000 names no day
constexpr int kLastYear = 9999;  // dates have four year digits

[[noreturn]] void Fail(const char* what) { fuzzing::Fail("fuzz_period_end_date", what); }

// Reads the input from its front; zero once it runs out.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    unsigned Take(int bytes) {
        unsigned value = 0;
        for (int i = 0; i < bytes; ++i) {
            value = value << 8 | (at_ < size_ ? data_[at_++] : 0u);
        }
        return value;
    }
    bool Empty() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::string Slashed(unsigned day, unsigned month, int year) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", day, month, year);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace std::chrono;
    Input input(data, size);
    const int y = static_cast<int>(input.Take(2) % kLastYear) + kFirstYear;
    const unsigned m = input.Take(1) % 12 + 1;
    const unsigned lastDay = static_cast<unsigned>(year_month_day_last(year{y}, month_day_last(month{m})).day());
    const unsigned d = input.Take(1) % lastDay + 1;
    const int days = static_cast<int>(input.Take(2) % 366) + 1;

    const year_month_day end{sys_days(year_month_day(year{y}, month{m}, day{d})) + std::chrono::days{days - 1}};
    if (static_cast<int>(end.year()) > kLastYear) {
        return 0;  // no four-digit text for it
    }

    // ddmmyyyy, with any non-digit bytes of the rest of the input spread between its digits.
    const std::string digits = Slashed(d, m, y).erase(5, 1).erase(2, 1);
    std::string start;
    for (const char digit : digits) {
        while (!input.Empty()) {
            const char noise = static_cast<char>(input.Take(1));
            if (noise == 0) {
                break;  // a zero byte ends this gap
            }
            if (noise < '0' || noise > '9') {
                start += noise;
            }
        }
        start += digit;
    }
    while (!input.Empty()) {
        const char noise = static_cast<char>(input.Take(1));
        if (noise < '0' || noise > '9') {
            start += noise;
        }
    }

    const std::string expected =
        Slashed(static_cast<unsigned>(end.day()), static_cast<unsigned>(end.month()), static_cast<int>(end.year()));
    if (core::PeriodEndDate(start, days) != expected) {
        Fail("not the real last day of the period");
    }
    return 0;
}
