#include "help/HelpContent.h"

#include "help/ChmArchive.h"
#include "help/HelpPaths.h"

#include <QDir>
#include <QImage>
#include <QTextDocument>

namespace {

// Used when the file names no default page, in this order.
const QStringList kFallbackStartPages = {
    QStringLiteral("/willkommen.htm"),
    QStringLiteral("/index.htm"),
    QStringLiteral("/index.html"),
};

QString noticePage(const QString& title, const QString& body)
{
    // The help file's style sheet may be unreachable here, so the notice carries its own look.
    return QStringLiteral("<html><head><title>%1</title></head>"
                          "<body style=\"font-family: 'Liberation Sans', Arial, sans-serif; font-size: 11pt;\">"
                          "<h2 style=\"color: #8a5a00;\">%1</h2>%2</body></html>")
        .arg(title.toHtmlEscaped(), body);
}

} // namespace

HelpContent::HelpContent() = default;
HelpContent::~HelpContent() = default;

void HelpContent::open(const QString& helpFile)
{
    m_archive.reset();
    m_fileName = helpFile;
    m_archive = std::make_unique<ChmArchive>(helpFile);
}

bool HelpContent::isOpen() const
{
    return m_archive && m_archive->isOpen();
}

QUrl HelpContent::urlForTopic(const QString& topic) const
{
    return topic.isEmpty() ? startUrl() : HelpPaths::urlForTopic(topic);
}

QUrl HelpContent::startUrl() const
{
    return HelpPaths::urlForPath(startPath());
}

QString HelpContent::startPath() const
{
    if (!isOpen())
        return QStringLiteral("/");
    const QString named = m_archive->defaultTopic();
    if (!named.isEmpty() && m_archive->contains(named))
        return HelpPaths::pathOf(HelpPaths::urlForTopic(named));
    for (const QString& page : kFallbackStartPages) {
        if (m_archive->contains(page))
            return page;
    }
    return QStringLiteral("/");
}

QVariant HelpContent::resource(int type, const QUrl& url) const
{
    const QString path = HelpPaths::pathOf(url);
    if (path.isEmpty())
        return type == QTextDocument::ImageResource ? QVariant(placeholderImage()) : QVariant(QByteArray());

    if (type == QTextDocument::HtmlResource && !isOpen())
        return missingFilePage();
    const std::optional<QByteArray> data = isOpen() ? m_archive->read(path) : std::nullopt;

    switch (type) {
    case QTextDocument::HtmlResource:
        if (data)
            return *data;
        return missingPage(path);
    case QTextDocument::ImageResource: {
        const QImage image = data ? QImage::fromData(*data) : QImage();
        return image.isNull() ? placeholderImage() : image;
    }
    case QTextDocument::StyleSheetResource:
        return data ? QString::fromUtf8(*data) : QString();
    default:
        return data.value_or(QByteArray());
    }
}

QImage HelpContent::placeholderImage()
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QString HelpContent::missingFilePage() const
{
    return noticePage(
        kMissingFileTitle,
        QStringLiteral("<p>Die Hilfedatei <b>%1</b> wurde nicht gefunden oder lässt sich nicht lesen.</p>"
                       "<p>Die Hilfe gehört als Datei „VELMO_Hilfe.chm“ in denselben Ordner wie das Programm. "
                       "Bitte wenden Sie sich an die Person, die VELMO-Lautrino auf diesem Rechner "
                       "eingerichtet hat.</p>"
                       "<p>Das Programm selbst können Sie wie gewohnt weiter benutzen.</p>")
            .arg(QDir::toNativeSeparators(m_fileName).toHtmlEscaped()));
}

QString HelpContent::missingPage(const QString& path) const
{
    const QString file = QDir::toNativeSeparators(m_fileName).toHtmlEscaped();
    const QString start = startPath();
    if (path == QLatin1String("/"))
        return noticePage(kMissingPageTitle,
                          QStringLiteral("<p>Die Hilfedatei <b>%1</b> hat keine Startseite.</p>").arg(file));

    QString body = QStringLiteral("<p>Die Seite <b>%1</b> ist in der Hilfedatei <b>%2</b> nicht enthalten.</p>")
                       .arg(path.mid(1).toHtmlEscaped(), file);
    if (start != QLatin1String("/") && start != path)
        body += QStringLiteral("<p><a href=\"%1\">Zur Startseite der Hilfe</a></p>")
                    .arg(HelpPaths::urlForPath(start).toString(QUrl::FullyEncoded).toHtmlEscaped());
    return noticePage(kMissingPageTitle, body);
}
