// Saves a list through the save command with the size of files this process may write capped below the list's
// length, after the start-up the program itself runs. Prints every message shown, one per line, and ends with 0
// if it gets that far.
// Usage: save_under_size_limit <file> [--keep-signal]
//   --keep-signal  leaves out the program's start-up, so SIGXFSZ keeps its default action (ending the process)
#include "MainWindowFixture.h"
#include "app/Program.h"

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: save_under_size_limit <file> [--keep-signal]\n");
        return 2;
    }
    QApplication app(argc, argv);
    std::signal(SIGXFSZ, SIG_DFL); // whatever the parent left behind
    if (!(argc == 3 && QByteArray(argv[2]) == "--keep-signal"))
        Program::prepareApplication();

    MainWindowFixture::Options options;
    options.report = abortOnFault;
    MainWindowFixture f(options);
    f.box()->setList(QByteArray("Wort\r\n").repeated(3000) + "Ende"); // 18 KB, written in one piece
    f.state.lastKey = 'e';
    f.state.document.setModified(true);
    f.state.document.setPath(QString::fromLocal8Bit(argv[1]));

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4096;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        std::fprintf(stderr, "save_under_size_limit: cannot limit the file size\n");
        return 3;
    }
    f.trigger("mnuSpeichern");

    for (const QString& error : std::as_const(f.messages.errors))
        std::printf("%s\n", error.toUtf8().constData());
    return 0;
}
