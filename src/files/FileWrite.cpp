#include "files/FileWrite.h"

#include "core/SystemReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileWrite {
namespace {

constexpr int kRandomLetters = 6;

FileError systemFailed(int error)
{
    return {FileError::What::WriteFailed, SystemReason::german(error)};
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }
    // The error of closing, 0 when it went well.
    int close()
    {
        if (m_fd < 0)
            return 0;
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

QString hiddenName(const QString& fileName)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = u'.' + fileName + u'.';
    for (int i = 0; i < kRandomLetters; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return name;
}

// What a save killed before it could replace the file left behind.
void removeLeftovers(const QDir& folder, const QString& fileName)
{
    const QStringList hidden = folder.entryList({u'.' + fileName + QStringLiteral(".*")},
                                                QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& entry : hidden) {
        if (isHiddenCopyName(entry, fileName))
            QFile::remove(folder.filePath(entry));
    }
}

int writeBytes(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        data += n;
        left -= qsizetype(n);
    }
    return 0;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The new content under a hidden name beside the file; the name, or an empty one with `error` set.
QByteArray writeHidden(const QString& folder, const QString& fileName, const QByteArray& bytes, mode_t mode, int& error)
{
    const QByteArray folderName = QFile::encodeName(folder);
    // Unnamed until complete: a kill while writing leaves nothing at all.
    Descriptor file(::open(folderName.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    QByteArray hidden;
    if (file.fd() < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) {
            error = errno;
            return {};
        }
        // A file system without unnamed files: the hidden name from the start.
        hidden = QFile::encodeName(folder + u'/' + u'.' + fileName + QStringLiteral(".XXXXXX"));
        Descriptor named(::mkostemp(hidden.data(), O_CLOEXEC));
        if (named.fd() < 0) {
            error = errno;
            return {};
        }
        error = ::fchmod(named.fd(), mode) == 0 ? writeBytes(named.fd(), bytes) : errno;
        if (!error && ::fsync(named.fd()) != 0)
            error = errno;
        if (!error)
            error = named.close();
        if (error) {
            ::unlink(hidden.constData());
            return {};
        }
        return hidden;
    }
    if (::fchmod(file.fd(), mode) != 0 || (error = writeBytes(file.fd(), bytes)) != 0 || ::fsync(file.fd()) != 0) {
        if (!error)
            error = errno;
        return {};
    }
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file.fd());
    for (int attempt = 0; attempt < 100; ++attempt) {
        hidden = QFile::encodeName(folder + u'/' + hiddenName(fileName));
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, hidden.constData(), AT_SYMLINK_FOLLOW) == 0)
            break;
        if (errno != EEXIST) {
            error = errno;
            return {};
        }
        hidden.clear();
    }
    if (hidden.isEmpty()) {
        error = EEXIST;
        return {};
    }
    if ((error = file.close()) != 0) {
        ::unlink(hidden.constData());
        return {};
    }
    return hidden;
}

} // namespace

FileError replaceFile(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return {FileError::What::WriteFailed, QString()}; // no system reason to give: nothing was chosen
    // Through a symbolic link, the file it names is replaced, and the link stays.
    const QFileInfo given(path);
    const QFileInfo target(given.isSymLink() ? given.symLinkTarget() : given.absoluteFilePath());
    const QString folder = target.absolutePath();
    const QString fileName = target.fileName();
    removeLeftovers(QDir(folder), fileName);

    // A replaced file keeps its permissions; a new one gets those the user's mask allows.
    struct stat existing
    {
    };
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());
    const mode_t mode = ::stat(targetName.constData(), &existing) == 0 ? mode_t(existing.st_mode & 07777)
                                                                       : mode_t(0666 & ~currentUmask());
    int error = 0;
    const QByteArray hidden = writeHidden(folder, fileName, bytes, mode, error);
    if (hidden.isEmpty())
        return systemFailed(error);
    if (::rename(hidden.constData(), targetName.constData()) != 0) {
        error = errno;
        ::unlink(hidden.constData());
        return systemFailed(error);
    }
    return {};
}

bool isHiddenCopyName(const QString& entry, const QString& fileName)
{
    const QString prefix = u'.' + fileName + u'.';
    if (entry.size() != prefix.size() + kRandomLetters || !entry.startsWith(prefix))
        return false;
    for (const QChar c : QStringView(entry).mid(prefix.size())) {
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

} // namespace FileWrite
