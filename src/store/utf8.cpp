/*
 * Turns UTF-16 text into UTF-8 in a buffer the caller keeps, in one pass, with a surrogate pair
 * taken as one character.
 */
#include "store/utf8.h"

namespace zelvor {

void writeUtf8(QByteArray& out, QStringView text)
{
    // Three bytes a unit is the most a branch writes: a surrogate pair takes four bytes, but for
    // two units. The truncate at the end cuts off what was not filled.
    out.resize(text.size() * 3);
    char* at = out.data();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < 0x80) {
            *at++ = char(u);
        } else if (u < 0x800) {
            *at++ = char(0xc0 | (u >> 6));
            *at++ = char(0x80 | (u & 0x3f));
        } else if (!QChar::isSurrogate(u)) {
            *at++ = char(0xe0 | (u >> 12));
            *at++ = char(0x80 | ((u >> 6) & 0x3f));
            *at++ = char(0x80 | (u & 0x3f));
        } else if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            const char32_t c = QChar::surrogateToUcs4(u, text.at(++i).unicode());
            *at++ = char(0xf0 | (c >> 18));
            *at++ = char(0x80 | ((c >> 12) & 0x3f));
            *at++ = char(0x80 | ((c >> 6) & 0x3f));
            *at++ = char(0x80 | (c & 0x3f));
        } else {
            *at++ = '?';
        }
    }
    out.truncate(at - out.constData());
}

} // namespace zelvor
