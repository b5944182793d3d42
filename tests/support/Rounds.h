#pragma once
// How many random cases a property test tries: all of them in the program's own build, a tenth
// under the sanitizers, where every case costs many times more and the fuzz targets check the
// same properties for longer.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VP_TESTS_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VP_TESTS_SANITIZED 1
#endif

namespace testsupport {

#if defined(VP_TESTS_SANITIZED)
inline constexpr int kRoundsDivisor = 10;
#else
inline constexpr int kRoundsDivisor = 1;
#endif

constexpr int Rounds(int all) { return all / kRoundsDivisor; }

}  // namespace testsupport
