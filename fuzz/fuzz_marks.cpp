// Edits of the real main window's word-list box and moves of its view, two bytes a step (which step, and its detail);
// after every step the record checks' marks on the lines in view must be those found from the whole text afresh.
#include "FuzzWindow.h"
#include "ViewSteps.h"

#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto w = freshWindow();
    WordListBox* box = w->window.findChild<WordListBox*>(QStringLiteral("txtVorgaben"));
    for (size_t i = 0; i + 1 < size; i += 2) {
        const int step = data[i] % ViewSteps::kStepCount;
        // The detail's low bits pick among a step's few choices; the byte spread over all bits seeds the lists.
        const quint32 detail = quint32(data[i + 1]) * 0x01010101u;
        ViewSteps::apply(box, step, detail);
        const QStringList shown = ViewSteps::shownMarks(box);
        const QStringList expected = ViewSteps::expectedMarks(box);
        if (shown != expected)
            std::fprintf(stderr, "after step %zu (%s): shown %s, expected %s\n", i / 2,
                         qPrintable(ViewSteps::name(step)), qPrintable(shown.join(u' ')),
                         qPrintable(expected.join(u' ')));
        FUZZ_CHECK(shown == expected);
    }
    return 0;
}
