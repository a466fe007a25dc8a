#include "letters/letters.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "layouts/dtaus_characters.h"
#include "platform/cp437.h"

namespace letters {
namespace {

// What must come through the rules unchanged goes in as a private-use character they leave alone:
// the text's own '?' (a '?' after them is one the rules made) and, when kept, the German letters.
// One the text itself holds is no letter of it.
constexpr char32_t STAND_IN = 0xE000;
constexpr char32_t KEPT[] = {U'?', U'ä', U'ö', U'ü', U'Ä', U'Ö', U'Ü', U'ß'};
constexpr std::size_t STAND_INS = std::size(KEPT);

const char* german_spelt(char32_t c) {
    switch (c) {
        case U'ä': return "ae";
        case U'ö': return "oe";
        case U'ü': return "ue";
        case U'Ä': return "Ae";
        case U'Ö': return "Oe";
        case U'Ü': return "Ue";
        case U'ß': return "ss";
        default: return nullptr;
    }
}

// Made once: building the transliterator compiles its rules. Without ICU's data nothing is spelt.
const icu::Transliterator* latin_ascii_rules() {
    static const std::unique_ptr<icu::Transliterator> rules = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(
            icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(t) : nullptr;
    }();
    return rules.get();
}

icu::UnicodeString nfc(std::u32string_view text) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()),
                                                         int32_t(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return s;
    icu::UnicodeString normal = normalizer->normalize(s, status);
    return U_SUCCESS(status) ? normal : s;
}

template <typename Visit>
void each_code_point(const icu::UnicodeString& s, Visit visit) {
    for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) visit(char32_t(s.char32At(i)));
}

std::u32string cp437_text(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (char c : text) out.push_back(cp437::to_unicode(static_cast<unsigned char>(c)));
    return out;
}

// The code page 437 capital of ä ö ü, 0 for any other character.
int umlaut_capital(unsigned char c) {
    switch (c) {
        case 0x84: return 0x8E;  // ä
        case 0x94: return 0x99;  // ö
        case 0x81: return 0x9A;  // ü
        default: return 0;
    }
}

}  // namespace

bool sepa_character(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return c != 0 && std::strchr("/-?:().,'+ ", c) != nullptr;
}

std::u32string latin_ascii(std::u32string_view text, bool keep_german) {
    // ASCII and the German letters, which most texts are made of, need neither NFC nor the rules.
    if (std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x80 || german_spelt(c); })) {
        std::u32string out;
        for (char32_t c : text)
            if (const char* spelt = keep_german ? nullptr : german_spelt(c)) out.append(spelt, spelt + std::strlen(spelt));
            else out.push_back(c);
        return out;
    }
    icu::UnicodeString in;
    each_code_point(nfc(text), [&](char32_t c) {
        if (c >= STAND_IN && c < STAND_IN + STAND_INS) c = 0xFFFD;
        if (c == U'ẞ' && keep_german) c = U'ß';
        for (std::size_t k = 0; k < STAND_INS; ++k)
            if (c == KEPT[k] && (k == 0 || keep_german)) c = STAND_IN + char32_t(k);
        if (const char* spelt = keep_german ? nullptr : german_spelt(c)) in.append(icu::UnicodeString::fromUTF8(spelt));
        else in.append(UChar32(c));
    });
    if (const icu::Transliterator* rules = latin_ascii_rules()) rules->transliterate(in);
    std::u32string out;
    out.reserve(std::size_t(in.length()));
    each_code_point(in, [&](char32_t c) {
        if (c == U'?') c = U' ';
        else if (c >= STAND_IN && c < STAND_IN + STAND_INS) c = KEPT[c - STAND_IN];
        out.push_back(c);
    });
    return out;
}

int sepa_text(const char* text, int max_length, char* out, std::size_t size) {
    if (size == 0) return 0;
    const int limit = max_length < int(size) - 1 ? max_length : int(size) - 1;
    int n = 0;
    bool full = false;
    auto put = [&](char c) {
        if (c == ' ' && (n == 0 || out[n - 1] == ' ')) return;  // no blank in front, no runs
        if (n < limit) out[n++] = c;
        else full = true;
    };
    for (char32_t u : latin_ascii(cp437_text(text), false)) {
        if (full) break;
        const char c = u < 0x80 ? char(u) : 0;
        if (c == '&') put('+');
        else if (c == '%') for (const char* s = " Prozent"; *s; ++s) put(*s);
        else put(sepa_character(c) ? c : ' ');
    }
    while (n > 0 && out[n - 1] == ' ') --n;
    out[n] = 0;
    return n;
}

std::string form_text(std::u32string_view text, Accepted accepted, int& replaced) {
    auto held = [accepted](char32_t u) {
        const int c = cp437::from_unicode(u);
        return c > 0 && accepted(static_cast<unsigned char>(c)) ? c : -1;
    };
    std::string out;
    // A text of characters the form holds, which most are, is its own NFC and needs no spelling.
    out.reserve(text.size());
    for (char32_t u : text) {
        const int c = held(u);
        if (c < 0) break;
        out.push_back(char(c));
    }
    if (out.size() == text.size()) return out;
    out.clear();
    each_code_point(nfc(text), [&](char32_t u) { replaced += held(u) < 0; });
    for (char32_t u : latin_ascii(text, true)) {
        const int c = held(u);
        out.push_back(c < 0 ? ' ' : char(c));
    }
    return out;
}

std::string form_text_from_utf8(std::string_view utf8, Accepted accepted, int& replaced) {
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return form_text(std::u32string(utf8.begin(), utf8.end()), accepted, replaced);
    // ICU's decoder: each byte sequence that is no character is one U+FFFD, what follows it is read.
    const icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size())));
    std::u32string text;
    each_code_point(s, [&](char32_t c) { text.push_back(c); });
    return form_text(text, accepted, replaced);
}

void dtaus_text(const char* text, char* out, std::size_t size) {
    if (size == 0) return;
    std::size_t n = 0;
    auto put = [&](char c) {
        if (n + 1 < size) out[n++] = c;
    };
    for (const char* p = text; *p && n + 1 < size; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        const char32_t u = cp437::to_unicode(c);
        if (dtaus::dtaus_character(u)) put(char(c));
        else if (c >= 'a' && c <= 'z') put(char(c - 'a' + 'A'));
        else if (const int capital = umlaut_capital(c)) put(char(capital));
        else if (u_isalpha(UChar32(u))) {
            // Another letter: spelt in Latin letters, as capitals; one that is none of them, a blank.
            const std::u32string spelt = latin_ascii(std::u32string_view(&u, 1), true);
            bool plain = !spelt.empty();
            for (char32_t s : spelt) plain = plain && ((s >= U'A' && s <= U'Z') || (s >= U'a' && s <= U'z'));
            if (!plain) put(' ');
            else for (char32_t s : spelt) put(char(s >= U'a' ? s - U'a' + U'A' : s));
        } else {
            put(' ');
        }
    }
    out[n] = 0;
}

int first_outside_dtaus_set(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!dtaus::dtaus_character(cp437::to_unicode(static_cast<unsigned char>(text[i])))) return int(i);
    return -1;
}

}  // namespace letters
