#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct chmFile;

// Read access to a compiled HTML help file through chmlib. Paths inside the file start with "/" and use
// forward slashes; chmlib compares them without regard to case.
class ChmArchive
{
public:
    explicit ChmArchive(const QString& fileName);
    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    bool isOpen() const { return m_file != nullptr; }
    bool contains(const QString& path) const;
    std::optional<QByteArray> read(const QString& path) const;

    // The page named as default topic when the file was compiled, as a path inside the file; "" if none.
    QString defaultTopic() const;

    // Picks the default topic out of the contents of the file's "/#SYSTEM" object.
    static QString defaultTopicFromSystem(const QByteArray& system);

private:
    chmFile* m_file = nullptr;
};
