// The text import on arbitrary file bytes: the import in one pass (the choice between UTF-16, UTF-8 and Windows-1252,
// decoded piece by piece straight into the list, split into lines) against a plain byte-by-byte description of what
// it must give.
#include "FuzzCheck.h"
#include "ImportOracle.h"
#include "core/Cp1252.h"
#include "files/TextImport.h"

#include <QBuffer>
#include <QStringDecoder>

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

// The file's text in Windows-1252, as the import must decode it.
QByteArray expectedText(const QByteArray& file)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    bool multiByte = false;
    if (file.startsWith("\xFF\xFE") || file.startsWith("\xFE\xFF"))
        return utf16(file, file.startsWith("\xFE\xFF"));
    if (file.startsWith(bom)) {
        if (const auto utf8 = strictUtf8(file.sliced(bom.size()), &multiByte))
            return *utf8;
        // Malformed after the mark: how a decoder resumes after a bad sequence is its own, so Qt's, decoding the
        // whole; every character it gives without a code, U+FFFD among them, is '?', and so is a second mark.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        const QString decoded = decoder.decode(QByteArrayView(file).sliced(bom.size()));
        const QByteArray text = Cp1252::encode(decoded);
        FUZZ_CHECK(text.size() <= file.size() - bom.size());
        return text;
    }
    if (const auto utf8 = strictUtf8(file, &multiByte); utf8 && multiByte)
        return *utf8;
    // Anything else is Windows-1252, byte for byte.
    return file;
}

void checkImport(const QByteArray& file, const QByteArray& list)
{
    // Appended to a list made of the first few bytes.
    const TextImport::Result expected = ImportOracle::appended(list, expectedText(file));

    // Decoded and split in one pass, from the bytes and from a device, the import gives the same.
    FUZZ_CHECK(ImportOracle::same(TextImport::appendFile(list, file), expected));
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    FUZZ_CHECK(ImportOracle::same(TextImport::read(list, buffer), expected));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    checkImport(file, file.left(size ? data[0] % 8 : 0));
    return 0;
}
