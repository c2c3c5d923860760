#include "engine/render/draw_list.h"

#include "engine/util/text.h"

namespace eng::render {
namespace {

bool wideCodePoint(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) ||   // CJK unified ideographs
           (c >= 0x3400 && c <= 0x4DBF) ||   // extension A
           (c >= 0x20000 && c <= 0x3FFFF) || // extensions B and later
           (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
           (c >= 0x3040 && c <= 0x30FF) ||   // hiragana, katakana
           (c >= 0x31F0 && c <= 0x31FF) ||   // katakana phonetic extensions
           (c >= 0xAC00 && c <= 0xD7AF) ||   // Hangul syllables
           (c >= 0x1100 && c <= 0x11FF) ||   // Hangul jamo
           (c >= 0x3130 && c <= 0x318F);     // Hangul compatibility jamo
}

std::shared_ptr<TextMeasurer>& installed() {
    static std::shared_ptr<TextMeasurer> m = std::make_shared<StubTextMeasurer>();
    return m;
}

} // namespace

float StubTextMeasurer::advance(const std::string& utf8, int fontSize, bool bold) {
    ++shapes_;
    float units = 0;
    for (char32_t c : text::toUtf32(utf8)) units += wideCodePoint(c) ? 1.f : 0.5f;
    float w = units * float(fontSize);
    return bold ? w * 1.05f : w;
}

TextMeasurer& textMeasurer() { return *installed(); }

void setTextMeasurer(std::shared_ptr<TextMeasurer> m) {
    installed() = m ? std::move(m) : std::make_shared<StubTextMeasurer>();
}

} // namespace eng::render
