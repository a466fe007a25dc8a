// The two diskette drives of the stand-in layer. Everything in the program holds a drive as a
// Drive; only the settings file keeps its own number for it (1 = A:, 2 = B:), converted where that
// file is read and written.
#pragma once

#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dos {

// The values are DOS's drive numbers (0 = A:), which the critical-error handler receives.
enum class Drive : std::uint8_t { A = 0, B = 1 };

constexpr char drive_letter(Drive drive) { return drive == Drive::B ? 'B' : 'A'; }

// The diskette drive a name begins with ("a:\x", "B:"), or none for another letter or no letter.
inline std::optional<Drive> diskette_of(std::string_view name) {
    if (name.size() < 2 || name[1] != ':') return std::nullopt;
    const int letter = std::toupper(static_cast<unsigned char>(name[0]));
    if (letter == 'A') return Drive::A;
    if (letter == 'B') return Drive::B;
    return std::nullopt;
}

}  // namespace dos
