// The .kwl reader on arbitrary file bytes, as opening reads them and in chunks of every size, against the format's
// own description; and the writer's round trip for every list it accepts.
#include "FuzzCheck.h"
#include "files/KwlCodec.h"
#include "files/WordListFile.h"

#include <QBuffer>
#include <algorithm>

namespace {

// The file's bytes without its line ends: CR LF, or a CR that no LF follows.
QByteArray withoutLineEnds(const QByteArray& file)
{
    QByteArray joined;
    for (qsizetype i = 0; i < file.size(); ++i) {
        if (file[i] == '\r') {
            if (i + 1 < file.size() && file[i + 1] == '\n')
                ++i;
            continue;
        }
        joined.append(file[i]);
    }
    return joined;
}

std::optional<QByteArray> readFromDevice(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return WordListFile::read(buffer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    // Read as opening a file reads it.
    const std::optional<QByteArray> list = readFromDevice(file);

    const QByteArray joined = withoutLineEnds(file);
    const bool decodable =
        joined.size() <= KwlCodec::kMaxLength &&
        std::none_of(joined.cbegin(), joined.cend(), [](char c) { return uchar(c) < KwlCodec::kOffset; });
    FUZZ_CHECK(list.has_value() == decodable);
    if (list) {
        // Whatever opens can be saved again, and gives the same bytes minus the line ends.
        FUZZ_CHECK(!KwlCodec::check(*list).failed());
        FUZZ_CHECK(KwlCodec::encode(*list) == joined);
    }

    // Fed in chunks whose sizes come from the input itself, so CR LF pairs get split between chunks.
    KwlCodec::Decoder decoder;
    size_t at = 0;
    for (size_t k = 0; at < size; ++k) {
        const size_t n = std::min<size_t>(size - at, size_t(data[k % size] % 5) + 1);
        decoder.feed(reinterpret_cast<const char*>(data) + at, qsizetype(n));
        at += n;
    }
    FUZZ_CHECK(decoder.finish() == list);

    // Taken as a list: whatever the checks accept is written as a save writes it and reads back exactly.
    const FileError refused = KwlCodec::check(file);
    if (!refused.failed()) {
        const QByteArray written = KwlCodec::encode(file);
        FUZZ_CHECK(written.size() == file.size());
        FUZZ_CHECK(readFromDevice(written) == std::optional<QByteArray>(file));
    } else {
        const bool unstorable = std::any_of(file.cbegin(), file.cend(), [](char c) {
            return uchar(c) + KwlCodec::kOffset > 255 || uchar(c) + KwlCodec::kOffset == '\r';
        });
        FUZZ_CHECK(refused.what ==
                   (file.size() > KwlCodec::kMaxLength ? FileError::What::KwlTooLong : FileError::What::Unstorable));
        FUZZ_CHECK(file.size() > KwlCodec::kMaxLength || unstorable);
    }
    return 0;
}
