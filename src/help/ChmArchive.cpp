#include "help/ChmArchive.h"

#include "core/RegularFile.h"

#include <QFile>
#include <chm_lib.h>
#include <unistd.h>

namespace {

// A help page or picture is small; anything larger comes from a damaged file.
constexpr LONGUINT64 kMaxObjectSize = 64 * 1024 * 1024;

constexpr quint16 kSystemDefaultTopic = 2;

QByteArray encodedPath(const QString& path)
{
    return path.toUtf8();
}

} // namespace

ChmArchive::ChmArchive(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    // chmlib opens by name and would wait in open() for a writer to a FIFO put in the file's place. The file is
    // opened here first, without blocking and only if it is a regular file, and chmlib opens that very file
    // through the descriptor's name, so nothing can be swapped in between.
    const int fd = RegularFile::openDescriptor(fileName);
    if (fd < 0)
        return;
    const QByteArray viaDescriptor = "/proc/self/fd/" + QByteArray::number(fd);
    m_file = chm_open(QFile::exists(QString::fromLatin1(viaDescriptor)) ? viaDescriptor.constData()
                                                                        : QFile::encodeName(fileName).constData());
    ::close(fd);
}

ChmArchive::~ChmArchive()
{
    if (m_file)
        chm_close(m_file);
}

bool ChmArchive::contains(const QString& path) const
{
    if (!m_file)
        return false;
    chmUnitInfo info{};
    return chm_resolve_object(m_file, encodedPath(path).constData(), &info) == CHM_RESOLVE_SUCCESS;
}

std::optional<QByteArray> ChmArchive::read(const QString& path) const
{
    if (!m_file || path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return std::nullopt;
    chmUnitInfo info{};
    if (chm_resolve_object(m_file, encodedPath(path).constData(), &info) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    if (info.length > kMaxObjectSize)
        return std::nullopt;

    QByteArray data(static_cast<qsizetype>(info.length), Qt::Uninitialized);
    LONGUINT64 done = 0;
    while (done < info.length) {
        const LONGINT64 got = chm_retrieve_object(m_file, &info, reinterpret_cast<unsigned char*>(data.data()) + done,
                                                  done, static_cast<LONGINT64>(info.length - done));
        if (got <= 0)
            return std::nullopt;
        done += static_cast<LONGUINT64>(got);
    }
    return data;
}

QString ChmArchive::defaultTopic() const
{
    const std::optional<QByteArray> system = read(QStringLiteral("/#SYSTEM"));
    if (!system)
        return {};
    const QString topic = defaultTopicFromSystem(*system);
    if (topic.isEmpty() || topic.startsWith(QLatin1Char('/')))
        return topic;
    return QLatin1Char('/') + topic;
}

QString ChmArchive::defaultTopicFromSystem(const QByteArray& system)
{
    // A 32-bit version, then records of a 16-bit code, a 16-bit length and that many bytes, all little-endian.
    qsizetype pos = 4;
    while (pos + 4 <= system.size()) {
        const auto word = [&system](qsizetype at) { return quint16(uchar(system[at]) | (uchar(system[at + 1]) << 8)); };
        const quint16 code = word(pos);
        const quint16 length = word(pos + 2);
        pos += 4;
        if (pos + length > system.size())
            return {};
        if (code == kSystemDefaultTopic) {
            QByteArray value = system.mid(pos, length);
            const qsizetype end = value.indexOf('\0');
            if (end >= 0)
                value.truncate(end);
            // chmcmd stores the name as written in the project file, which we keep in UTF-8.
            return QString::fromUtf8(value);
        }
        pos += length;
    }
    return {};
}
