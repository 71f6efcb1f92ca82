#include "help/HelpPaths.h"

#include <QDir>

namespace {

// Keeps a path inside the file: "." and ".." segments are resolved and never climb above the root.
QString rootedPath(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    path = QDir::cleanPath(QLatin1Char('/') + path);
    while (path.startsWith(QLatin1String("/..")) && (path.size() == 3 || path.at(3) == QLatin1Char('/')))
        path.remove(0, 3);
    return path.isEmpty() ? QStringLiteral("/") : path;
}

} // namespace

QUrl HelpPaths::urlForTopic(const QString& topic)
{
    if (topic.isEmpty())
        return {};
    const qsizetype hash = topic.indexOf(QLatin1Char('#'));
    QUrl url = urlForPath(topic.left(hash));
    if (hash >= 0)
        url.setFragment(topic.mid(hash + 1));
    return url;
}

QUrl HelpPaths::urlForPath(const QString& path)
{
    QUrl url;
    url.setScheme(kScheme);
    url.setPath(rootedPath(path), QUrl::DecodedMode);
    return url;
}

QString HelpPaths::pathOf(const QUrl& url)
{
    if (!isInside(url))
        return {};
    return rootedPath(url.path(QUrl::FullyDecoded));
}
