// The text import on arbitrary file bytes: the choice between UTF-16, UTF-8 and Windows-1252, the line splitter and the
// appending, each against a plain byte-by-byte description of what it must give, and the import in one pass
// (decoded piece by piece straight into the list) against the same description.
#include "FuzzCheck.h"
#include "core/Cp1252.h"
#include "files/TextImport.h"

#include <QBuffer>

namespace {

// Strict UTF-8 to Windows-1252 ('?' for characters without a code); nothing when the bytes are not UTF-8.
std::optional<QByteArray> strictUtf8(const QByteArray& bytes, bool* multiByte)
{
    QByteArray out;
    out.reserve(bytes.size());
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

// UTF-16 after its byte-order mark to Windows-1252: '?' for characters without a code, for a surrogate without its
// partner and for an odd last byte.
QByteArray utf16(const QByteArray& bytes, bool bigEndian)
{
    QByteArray out;
    const auto unit = [&](qsizetype i) {
        const uchar a = uchar(bytes[i]);
        const uchar b = uchar(bytes[i + 1]);
        return char16_t(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    qsizetype i = 2;
    for (; i + 1 < bytes.size(); i += 2) {
        const char16_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
            out.append('?'); // a pair: above the Basic Multilingual Plane, no code
            i += 2;
            continue;
        }
        const int code = (u >= 0xD800 && u <= 0xDFFF) ? -1 : Cp1252::fromUnicode(QChar(u));
        out.append(code < 0 ? '?' : char(code));
    }
    if (i < bytes.size())
        out.append('?');
    return out;
}

// Every CR and every LF ends a line (so a CR LF ends one and leaves an empty one); empty lines are dropped.
QList<QByteArrayView> splitLines(const QByteArray& text)
{
    QList<QByteArrayView> out;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != '\r' && text.at(i) != '\n')
            continue;
        if (i > start)
            out.append(QByteArrayView(text).sliced(start, i - start));
        start = i + 1;
    }
    return out;
}

bool same(const TextImport::Result& a, const TextImport::Result& b)
{
    return a.list == b.list && a.lines == b.lines && a.problem == b.problem;
}

void checkImport(const QByteArray& file, const QByteArray& list)
{
    const QByteArray text = TextImport::decode(file);

    static const QByteArray bom("\xEF\xBB\xBF");
    bool multiByte = false;
    if (file.startsWith("\xFF\xFE") || file.startsWith("\xFE\xFF")) {
        FUZZ_CHECK(text == utf16(file, file.startsWith("\xFE\xFF")));
    } else if (file.startsWith(bom)) {
        FUZZ_CHECK(text.size() <= file.size() - bom.size());
        if (const auto utf8 = strictUtf8(file.sliced(bom.size()), &multiByte))
            FUZZ_CHECK(text == *utf8);
    } else if (const auto utf8 = strictUtf8(file, &multiByte); utf8 && multiByte) {
        FUZZ_CHECK(text == *utf8);
    } else {
        // Anything else is Windows-1252, byte for byte.
        FUZZ_CHECK(text == file);
    }

    // Appending to a list made of the first few bytes: CR LF before each line unless the list is still empty. A
    // line too long to be saved refuses the whole import.
    const QList<QByteArrayView> lines = splitLines(text);
    TextImport::Result expected{list, 0, TextImport::Problem::None};
    for (const QByteArrayView line : lines) {
        if (line.size() > TextImport::kMaxLineLength) {
            expected = {list, 0, TextImport::Problem::LineTooLong};
            break;
        }
        if (!expected.list.isEmpty())
            expected.list.append("\r\n");
        expected.list.append(line);
        ++expected.lines;
    }
    FUZZ_CHECK(same(TextImport::appendLines(list, text), expected));

    // Decoded and split in one pass, from the bytes and from a device, the import gives the same.
    FUZZ_CHECK(same(TextImport::appendFile(list, file), expected));
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    FUZZ_CHECK(same(TextImport::read(list, buffer), expected));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    checkImport(file, file.left(size ? data[0] % 8 : 0));
    return 0;
}
