/*
 * Builds repeatable test text from a fixed-seed generator: words drawn from a weighted
 * Windows-1252 letter pool, joined by CRLF. The text is either cut to an exact byte count or built
 * to an exact record count, and a UTF-8 variant is also offered. The file helpers write into one
 * temporary directory for the process. Each call reseeds the generator, so equal arguments give
 * equal bytes.
 */
#include "Workload.h"

#include "core/Cp1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <random>

namespace Workload {
namespace {

// Letters in the proportions of German text, roughly; umlauts and ß in Windows-1252.
const QByteArray kLetters = QByteArrayLiteral("eeeeeennnnniiiiissssrrrrraaaatttddhhuullcgmobwfkz\xe4\xf6\xfc\xdf");

// Words are 6 to 14 letters long; about one in three gets a capital, but only when its first
// letter is a plain a to z, so umlauts and ß stay lowercase.
QByteArray word(std::mt19937& random)
{
    std::uniform_int_distribution<int> length(6, 14);
    std::uniform_int_distribution<int> letter(0, int(kLetters.size()) - 1);
    std::uniform_int_distribution<int> capital(0, 2);
    QByteArray w;
    const int n = length(random);
    for (int i = 0; i < n; ++i)
        w.append(kLetters[letter(random)]);
    if (capital(random) == 0 && w[0] >= 'a' && w[0] <= 'z')
        w[0] = char(w[0] - 'a' + 'A');
    return w;
}

} // namespace

QByteArray list(int chars)
{
    std::mt19937 random(20240611);
    QByteArray out;
    out.reserve(chars + 16);
    while (out.size() < chars) {
        if (!out.isEmpty())
            out.append("\r\n");
        out.append(word(random));
    }
    out.truncate(chars);
    // The cut must not leave a lone CR, which typing cannot make, nor an empty last record, which an import
    // would drop.
    if (out.endsWith("\r\n"))
        out[out.size() - 2] = 'e';
    // For example, a cut that leaves "abcdefgh\r" becomes "abcdefghe".
    if (out.endsWith('\r') || out.endsWith('\n'))
        out[out.size() - 1] = 'e';
    return out;
}

QByteArray listEndingInWidestLine(int chars)
{
    // Reserves 17 bytes, 2 for the CRLF and 15 for the w's, so the result has the requested
    // length.
    return list(chars - 17) + "\r\n" + QByteArray(15, 'w');
}

QByteArray records(int records)
{
    std::mt19937 random(20240611);
    QByteArray out;
    for (int i = 0; i < records; ++i) {
        if (i > 0)
            out.append("\r\n");
        out.append(word(random));
    }
    return out;
}

QByteArray utf8TextFile(int lines)
{
    QString text;
    const QByteArray list = records(lines);
    text.reserve(list.size() + lines * 2);
    for (const char c : list)
        text.append(Cp1252::toUnicode(uchar(c)));
    // Unlike records, this output ends with a CRLF.
    text.append(QStringLiteral("\r\n"));
    return text.toUtf8();
}

QString tempPath(const QString& name)
{
    // Static, so every file of a run lands in one directory, which QTemporaryDir removes when the
    // process ends.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velmo-bench-XXXXXX"));
    return dir.filePath(name);
}

QString writeTempFile(const QString& name, const QByteArray& bytes)
{
    const QString path = tempPath(name);
    QFile file(path);
    // An empty path means the file could not be opened or was written short.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

} // namespace Workload
