// Saves two large word lists in turn to one file, for ever, so a test can kill it with SIGKILL at random points.
// Prints "ready" once the first save is done; from then on it writes "s" as each save begins and "e" as it ends,
// unbuffered, so the last letter the test reads after the kill tells whether the kill landed inside a save. Ends
// by itself after a minute in case nobody kills it.
// With --kill-before-replace it saves once and kills itself in the moment the new list has its hidden name and
// has not yet replaced the file.
#include "files/KwlCodec.h"
#include "files/WordListFile.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool killAtReplace = false;

void mark(char letter)
{
    while (::write(STDOUT_FILENO, &letter, 1) < 0) {
    }
}

} // namespace

// The save gives the new list its place with rename(); this program's own definition takes that call (the program's
// library is linked in statically), so the kill lands exactly between the hidden copy and the replacement.
extern "C" int rename(const char* from, const char* to) noexcept
{
    if (killAtReplace)
        std::raise(SIGKILL);
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

int main(int argc, char* argv[])
{
    const bool killBeforeReplace = argc == 3 && QByteArray(argv[2]) == "--kill-before-replace";
    if (argc != 2 && !killBeforeReplace) {
        std::fprintf(stderr, "usage: kwl_save_loop <file> [--kill-before-replace]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (killBeforeReplace) {
        killAtReplace = true;
        WordListFile::save(path, "Birnbaum");
        return 1; // the save never came to replace the file
    }
    const QByteArray lists[] = {
        QByteArray("Apfel\r\n").repeated(KwlCodec::kMaxLength / 7 + 1).left(KwlCodec::kMaxLength),
        QByteArray("Birnbaum\r\n").repeated(KwlCodec::kMaxLength / 10 + 1).left(KwlCodec::kMaxLength),
    };
    QElapsedTimer running;
    running.start();
    for (unsigned long n = 0; running.elapsed() < 60000; ++n) {
        if (n > 0)
            mark('s');
        const FileError result = WordListFile::save(path, lists[n % 2]);
        if (result.failed()) {
            std::fprintf(stderr, "kwl_save_loop: %s\n", qPrintable(result.systemReason));
            return 1;
        }
        if (n == 0) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        } else {
            mark('e');
        }
    }
    return 0;
}
