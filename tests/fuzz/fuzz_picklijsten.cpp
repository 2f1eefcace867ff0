// libFuzzer target for the pick-list reader: any bytes, read as a list file of that content would be.
// No byte may be lost: the entries, written back in the code page the reader chose, give the file
// again (but for its line ends and a UTF-8 byte order mark), and that code page is UTF-8 exactly when
// the whole file is valid UTF-8, as a strict check of its own says.
// Built by scripts/fuzz-picklijsten.sh, not by the normal build.
#include "catalogue/picklijsten.h"

#include <cstdint>

namespace {

// UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing past U+10FFFF, nothing cut off.
bool geldigUtf8(const QByteArray& b)
{
    qsizetype i = 0;
    while (i < b.size()) {
        const auto c = static_cast<unsigned char>(b[i]);
        int volgend = 0;
        unsigned laag = 0x80, hoog = 0xBF; // the range of the byte after the first
        if (c < 0x80)
            volgend = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            volgend = 1;
        else if (c >= 0xE0 && c <= 0xEF) {
            volgend = 2;
            laag = c == 0xE0 ? 0xA0 : 0x80;
            hoog = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            volgend = 3;
            laag = c == 0xF0 ? 0x90 : 0x80;
            hoog = c == 0xF4 ? 0x8F : 0xBF;
        } else
            return false;
        if (i + volgend >= b.size() && volgend > 0)
            return false;
        for (int k = 1; k <= volgend; ++k) {
            const auto v = static_cast<unsigned char>(b[i + k]);
            if (v < (k == 1 ? laag : 0x80) || v > (k == 1 ? hoog : 0xBF))
                return false;
        }
        i += volgend + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList regels = Picklijsten::regels(bytes);
    Picklijsten::gesorteerd(regels);

    const bool utf8 = geldigUtf8(bytes);
    QByteArray inhoud = bytes;
    if (utf8 && inhoud.startsWith("\xEF\xBB\xBF"))
        inhoud.remove(0, 3);
    // The lines as the file has them: a last line end adds no line, a CR before a line end goes.
    QList<QByteArray> verwacht;
    if (!inhoud.isEmpty()) {
        if (inhoud.endsWith('\n'))
            inhoud.chop(1);
        verwacht = inhoud.split('\n');
        for (QByteArray& r : verwacht)
            if (r.endsWith('\r'))
                r.chop(1);
    }
    if (regels.size() != verwacht.size())
        __builtin_trap();
    for (qsizetype i = 0; i < regels.size(); ++i) {
        const QString& r = regels[i];
        if (utf8) {
            if (r.toUtf8() != verwacht[i])
                __builtin_trap();
            continue;
        }
        // Windows-1252: one character per byte, Latin-1 but for 0x80..0x9F, where a character
        // outside Latin-1 stands (or the byte itself, for the five codes the code page leaves free).
        if (r.size() != verwacht[i].size())
            __builtin_trap();
        for (qsizetype k = 0; k < r.size(); ++k) {
            const auto b = static_cast<unsigned char>(verwacht[i][k]);
            const char16_t c = r[k].unicode();
            const bool vrij = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
            if (b >= 0x80 && b < 0xA0 && !vrij ? c <= 0xFF : c != b)
                __builtin_trap();
        }
    }
    return 0;
}
