#pragma once

#include <QString>
#include <QUrl>

// Maps help topics to the URLs the help browser uses for pages inside the help file.
// A page "/folder/page.htm" of the file has the URL "chm:/folder/page.htm".
class HelpPaths
{
public:
    static inline const QString kScheme = QStringLiteral("chm");

    // "folder\page.htm#part" becomes chm:/folder/page.htm#part; an empty topic gives an empty URL.
    static QUrl urlForTopic(const QString& topic);
    static QUrl urlForPath(const QString& path);

    // The path inside the help file that a URL names, or "" when the URL points elsewhere.
    static QString pathOf(const QUrl& url);
    static bool isInside(const QUrl& url) { return url.scheme() == kScheme; }
};
