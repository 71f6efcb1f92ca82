// The converter between the word list and the box on arbitrary bytes: list -> box -> list is exact, in the
// converter and in the real box, and caret positions map back where they came from.
#include "FuzzCheck.h"
#include "editor/TextModel.h"
#include "editor/WordListBox.h"

#include <QApplication>
#include <cstring>

namespace {

WordListBox* box = nullptr;

// Where a caret asked for at a list position lands: the end at most, and never between the CR and LF of a
// line break.
int expectedCaret(const QByteArray& list, int position)
{
    position = qMin(position, int(list.size()));
    if (position > 0 && position < list.size() && list[position - 1] == '\r' && list[position] == '\n')
        --position;
    return position;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    failOnQtWarnings();
    new QApplication(*argc, *argv);
    box = new WordListBox;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray list(reinterpret_cast<const char*>(data), qsizetype(size));

    const QString boxText = TextModel::toBox(list);
    FUZZ_CHECK(TextModel::fromBox(boxText) == list);
    // Pasting what the box shows gives the same list.
    FUZZ_CHECK(TextModel::fromPasted(boxText) == list);
    // One box character per byte, a line break standing for two.
    FUZZ_CHECK(boxText.size() + boxText.count(u'\n') == list.size());

    int lineBreaks = 0;
    for (qsizetype i = 0; i + 1 < list.size(); ++i) {
        if (list[i] == '\r' && list[i + 1] == '\n') {
            ++lineBreaks;
            ++i;
        }
    }
    box->setList(list);
    FUZZ_CHECK(box->list() == list);
    FUZZ_CHECK(box->isListEmpty() == list.isEmpty());
    FUZZ_CHECK(box->carriageReturns() == list.count('\r'));
    FUZZ_CHECK(box->document()->blockCount() == lineBreaks + 1);

    for (size_t k = 0; k + 1 < size && k < 16; k += 2) {
        const int asked = (data[k] << 8 | data[k + 1]) % (int(size) + 3);
        box->setCaretPosition(asked);
        FUZZ_CHECK(box->caretPosition() == expectedCaret(list, asked));
    }

    // Any text taken from the box (the bytes read as UTF-16) is a list that converts back to itself.
    QString anyText(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(anyText.data(), data, size_t(anyText.size()) * sizeof(QChar));
    const QByteArray fromAny = TextModel::fromBox(anyText);
    FUZZ_CHECK(TextModel::fromBox(TextModel::toBox(fromAny)) == fromAny);
    return 0;
}
