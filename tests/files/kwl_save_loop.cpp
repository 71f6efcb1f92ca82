// Saves two large word lists in turn to one file, for ever, so a test can kill it with SIGKILL at random points.
// Prints "ready" once the first save is done. Ends by itself after a minute in case nobody kills it.
// With --kill-before-replace it saves once and kills itself in the moment the new list has its hidden name and
// has not yet replaced the file.
#include "files/FileWrite.h"
#include "files/KwlCodec.h"
#include "files/WordListFile.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <csignal>
#include <cstdio>

int main(int argc, char* argv[])
{
    const bool killBeforeReplace = argc == 3 && QByteArray(argv[2]) == "--kill-before-replace";
    if (argc != 2 && !killBeforeReplace) {
        std::fprintf(stderr, "usage: kwl_save_loop <file> [--kill-before-replace]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (killBeforeReplace) {
        FileWrite::setBeforeReplaceHook([](const QString&) { std::raise(SIGKILL); });
        WordListFile::save(path, "Birnbaum");
        return 1; // the hook did not run
    }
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
