#pragma once

#include <QObject>
#include <QString>

// The word list as a document: its file, its title and whether it has unsaved changes. The one place these are
// written; the caption, the save questions, the close and the commands read them and follow its signals.
class DocumentState : public QObject
{
    Q_OBJECT

public:
    static inline const QString kStartCaption = QStringLiteral("VELMO-Lautrino (Eingabemodul)");
    static inline const QString kFileCaptionPrefix = QStringLiteral("VELMO-Lautrino (Lehrermodul) - ");
    static inline const QString kNewListCaption =
        QStringLiteral("VELMO-Lautrino (Lehrermodul) - Neue leere Datei - bereit für die Dateneingabe");

    explicit DocumentState(QObject* parent = nullptr);

    // Full path of the list's file, "" for none.
    QString path() const { return m_path; }
    void setPath(const QString& path);
    // The file's name without folder; kept when a new list is begun.
    QString title() const { return m_title; }
    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    // The window's caption: the program's name until a list is begun or named, then the new list or the file.
    QString caption() const;
    // A file was opened or chosen to save to: the caption names it from now on.
    void setFile(const QString& path, const QString& title);
    // An empty list without a file; the title stays.
    void beginNewList();

signals:
    void pathChanged(const QString& path);
    void titleChanged(const QString& title);
    void modifiedChanged(bool modified);
    void captionChanged(const QString& caption);

private:
    // What the caption names.
    enum class Named { Program, NewList, File };

    void setTitle(const QString& title);
    void setNamed(Named named);

    QString m_path;
    QString m_title;
    bool m_modified = false;
    Named m_named = Named::Program;
};
