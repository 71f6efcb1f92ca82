// Saves two large word lists in turn to one file, for ever, so a test can kill it with SIGKILL at random points.
// Prints "ready" once the first save is done. Ends by itself after a minute in case nobody kills it.
#include "files/KwlCodec.h"
#include "files/WordListFile.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kwl_save_loop <file>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QByteArray lists[] = {
        QByteArray("Apfel\r\n").repeated(KwlCodec::kMaxLength / 7 + 1).left(KwlCodec::kMaxLength),
        QByteArray("Birnbaum\r\n").repeated(KwlCodec::kMaxLength / 10 + 1).left(KwlCodec::kMaxLength),
    };
    QElapsedTimer running;
    running.start();
    for (unsigned long n = 0; running.elapsed() < 60000; ++n) {
        const FileError result = WordListFile::save(path, lists[n % 2]);
        if (result.failed()) {
            std::fprintf(stderr, "kwl_save_loop: %s\n", qPrintable(result.systemReason));
            return 1;
        }
        if (n == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
    return 0;
}
