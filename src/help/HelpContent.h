#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <memory>

class ChmArchive;

// What the help browser shows: pages, style sheets and pictures from one help file, and a German
// notice page in place of a page that the file lacks or of a file that cannot be read.
class HelpContent
{
public:
    HelpContent();
    ~HelpContent();

    // The titles of the notice pages.
    static inline const QString kMissingFileTitle = QStringLiteral("Hilfedatei nicht gefunden");
    static inline const QString kMissingPageTitle = QStringLiteral("Hilfeseite nicht gefunden");

    // Opens the file anew on every call, so a file that appears or changes later is seen.
    void open(const QString& helpFile);
    bool isOpen() const;
    QString fileName() const { return m_fileName; }

    // Where a topic leads; the empty topic leads to the start page.
    QUrl urlForTopic(const QString& topic) const;
    QUrl startUrl() const;

    // Answers a request of the browser (a QTextDocument::ResourceType). Only URLs inside the help file give
    // anything; every other request is answered with an empty value of its kind, so nothing is fetched from
    // elsewhere. A picture that cannot be given is answered with the placeholder: Qt looks on disk for any
    // picture it gets no image for, by the name the page gives.
    QVariant resource(int type, const QUrl& url) const;

    // One transparent pixel: a missing picture is drawn as nothing.
    static QImage placeholderImage();

private:
    QString startPath() const;
    QString missingFilePage() const;
    QString missingPage(const QString& path) const;

    QString m_fileName;
    std::unique_ptr<ChmArchive> m_archive;
};
