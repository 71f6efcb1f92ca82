// The text import on arbitrary file bytes: the choice between UTF-8 and Windows-1252, the line splitter and the
// appending, each against a plain byte-by-byte description of what it must give.
#include "FuzzCheck.h"
#include "core/Cp1252.h"
#include "files/TextImport.h"

#include <QBuffer>

namespace {

// Strict UTF-8 to Windows-1252 ('?' for characters without a code); nothing when the bytes are not UTF-8.
std::optional<QByteArray> strictUtf8(const QByteArray& bytes, bool* multiByte)
{
    QByteArray out;
    *multiByte = false;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const uchar lead = p[i];
        int trailing = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            trailing = 1;
            cp = lead & 0x1F;
            min = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            trailing = 2;
            cp = lead & 0x0F;
            min = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            trailing = 3;
            cp = lead & 0x07;
            min = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + trailing >= n && trailing > 0)
            return std::nullopt;
        for (int k = 1; k <= trailing; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return std::nullopt;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return std::nullopt;
        *multiByte = *multiByte || trailing > 0;
        const int code = cp > 0xFFFF ? -1 : Cp1252::fromUnicode(QChar(char16_t(cp)));
        out.append(code < 0 ? '?' : char(code));
        i += trailing + 1;
    }
    return out;
}

// Lines end at CR LF or at a CR alone; a lone LF is part of its line; empty lines are dropped.
QList<QByteArray> splitLines(const QByteArray& text)
{
    QList<QByteArray> out;
    QByteArray line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            line.append(text[i]);
            continue;
        }
        if (!line.isEmpty())
            out.append(line);
        line.clear();
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    if (!line.isEmpty())
        out.append(line);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray text = TextImport::decode(file);

    static const QByteArray bom("\xEF\xBB\xBF");
    bool multiByte = false;
    if (file.startsWith(bom)) {
        FUZZ_CHECK(text.size() <= file.size() - bom.size());
        if (const auto utf8 = strictUtf8(file.sliced(bom.size()), &multiByte))
            FUZZ_CHECK(text == *utf8);
    } else if (const auto utf8 = strictUtf8(file, &multiByte); utf8 && multiByte) {
        FUZZ_CHECK(text == *utf8);
    } else {
        // Anything else is Windows-1252, byte for byte.
        FUZZ_CHECK(text == file);
    }

    const QList<QByteArray> lines = TextImport::lines(text);
    FUZZ_CHECK(lines == splitLines(text));

    // Read from a device, the import gives the same lines.
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    const TextImport::ReadResult read = TextImport::read(buffer);
    FUZZ_CHECK(read.ok);
    FUZZ_CHECK(read.lines == lines);

    // Appending to a list made of the first few bytes: CR LF before each line unless the list is still empty.
    const QByteArray list = file.left(size ? data[0] % 8 : 0);
    QByteArray expected = list;
    for (const QByteArray& line : lines) {
        if (!expected.isEmpty())
            expected.append("\r\n");
        expected.append(line);
    }
    FUZZ_CHECK(TextImport::appendLines(list, lines) == expected);
    return 0;
}
