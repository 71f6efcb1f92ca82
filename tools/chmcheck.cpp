// Checks a freshly compiled help file before the build installs it: the file opens with chmlib, it holds
// every listed source file, its default topic exists, and every link and picture of its pages leads to
// something inside it.
#include "help/ChmArchive.h"
#include "help/HelpPaths.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

QTextStream& err()
{
    // All messages go to this single stream, which main flushes once before it returns.
    static QTextStream stream(stderr);
    return stream;
}

bool isPage(const QString& path)
{
    return path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
}

bool hasAnchor(const QString& page, const QString& anchor)
{
    // Escaping makes the anchor match literally; for example, anchor a.b matches only name or id
    // equal to "a.b", case-sensitively and in double quotes.
    const QString name = QRegularExpression::escape(anchor);
    return page.contains(QRegularExpression(QStringLiteral("\\b(name|id)\\s*=\\s*\"%1\"").arg(name)));
}

int checkLinks(const ChmArchive& archive, const QString& path)
{
    int errors = 0;
    // A page that cannot be read is treated as empty text, so it yields no links.
    const QString page = QString::fromUtf8(archive.read(path).value_or(QByteArray()));
    static const QRegularExpression reference(QStringLiteral("\\b(?:href|src)\\s*=\\s*\"([^\"]*)\""),
                                              QRegularExpression::CaseInsensitiveOption);
    // Relative links resolve against the page's own URL.
    const QUrl base = HelpPaths::urlForPath(path);
    for (const QRegularExpressionMatch& match : reference.globalMatch(page)) {
        const QUrl link(match.captured(1));
        if (!link.scheme().isEmpty())
            continue; // outside the file; the viewer does not follow it
        // A link that is only a fragment, such as #top, resolves to this page itself, so its
        // anchor is checked against this same page.
        const QUrl target = base.resolved(link);
        const QString targetPath = HelpPaths::pathOf(target);
        if (!archive.contains(targetPath)) {
            err() << path << ": link to missing " << targetPath << "\n";
            ++errors;
            continue;
        }
        // Anchors are checked only in HTML pages; a fragment on a picture or any other file is not
        // checked.
        if (target.hasFragment() && isPage(targetPath)) {
            const QString targetPage = QString::fromUtf8(archive.read(targetPath).value_or(QByteArray()));
            if (!hasAnchor(targetPage, target.fragment())) {
                err() << path << ": link to missing anchor " << targetPath << "#" << target.fragment() << "\n";
                ++errors;
            }
        }
    }
    return errors;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // removeAll lets each flag stand anywhere among the arguments, and repeating a flag counts as
    // once.
    const bool requireDefault = args.removeAll(QStringLiteral("--require-default")) > 0;
    // For test files whose pages point outside on purpose.
    const bool linksMayLeave = args.removeAll(QStringLiteral("--links-may-leave")) > 0;
    if (args.isEmpty()) {
        err() << "usage: chmcheck [--require-default] [--links-may-leave] FILE.chm [SOURCE-FILE...]\n";
        return 2;
    }

    const QString file = args.takeFirst();
    const ChmArchive archive(file);
    if (!archive.isOpen()) {
        err() << file << ": not a readable compiled help file\n";
        return 1;
    }

    int errors = 0;
    const QString defaultTopic = archive.defaultTopic();
    // A missing default topic is an error only under --require-default; a default topic that is
    // named must exist in the archive.
    if (defaultTopic.isEmpty() ? requireDefault : !archive.contains(defaultTopic)) {
        err() << file << ": default topic '" << defaultTopic << "' missing\n";
        ++errors;
    }
    for (const QString& source : args) {
        // Passes the source name through HelpPaths in both directions so it takes the same form as
        // the target paths that link checks produce.
        const QString path = HelpPaths::pathOf(HelpPaths::urlForPath(source));
        const std::optional<QByteArray> data = archive.read(path);
        // An entry that exists but is empty counts as missing.
        if (!data || data->isEmpty()) {
            err() << file << ": " << path << " missing or empty\n";
            ++errors;
        } else if (isPage(path) && !linksMayLeave) {
            // --links-may-leave skips the whole link check for every page, not just the check of
            // outside links.
            errors += checkLinks(archive, path);
        }
    }
    err().flush();
    // Exits with 1 when any error was found; 2 is used only for a usage error.
    return errors == 0 ? 0 : 1;
}
