// The converter between the word list and the box on arbitrary bytes: list -> box -> list is exact, in the
// converter and in the real box, and caret positions map back where they came from. Then removals and pastes at
// positions the input chooses: the box never shows a CR mark right before an LF mark (they are a line break),
// its lines and its count of carriage returns follow the list, and one undo takes the whole edit back.
#include "FuzzCheck.h"
#include "editor/TextModel.h"
#include "editor/WordListBox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTextBlock>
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

int lineBreaksIn(const QByteArray& list)
{
    int lineBreaks = 0;
    for (qsizetype i = 0; i + 1 < list.size(); ++i) {
        if (list[i] == '\r' && list[i + 1] == '\n') {
            ++lineBreaks;
            ++i;
        }
    }
    return lineBreaks;
}

// What the box shows agrees with the list it holds.
void checkBoxAgrees()
{
    const QByteArray list = box->list();
    FUZZ_CHECK(box->carriageReturns() == list.count('\r'));
    FUZZ_CHECK(box->document()->blockCount() == lineBreaksIn(list) + 1);
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        FUZZ_CHECK(!b.text().contains(QStringView(u"\u240D\u240A")));
}

void pressKey(int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(box, &release);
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

    const int lineBreaks = lineBreaksIn(list);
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

    // Edits chosen by the input, three bytes each: where the selection starts and ends, and what is done.
    static const char16_t* const pasted[] = {u"\u240D", u"\u240A", u"\u240A\u240D", u"x\u240D", u"\u240Ax", u"\n"};
    QByteArray current = list;
    for (size_t k = 0; k + 2 < size && k < 24; k += 3) {
        box->setList(current);
        const int end = box->document()->characterCount() - 1;
        QTextCursor c(box->document());
        c.setPosition(data[k] % (end + 1));
        c.setPosition(data[k + 1] % (end + 1), QTextCursor::KeepAnchor);
        box->setTextCursor(c);
        const int what = data[k + 2] % 10;
        switch (what) {
        case 0:
            pressKey(Qt::Key_Delete, Qt::NoModifier);
            break;
        case 1:
            pressKey(Qt::Key_Delete, Qt::ControlModifier);
            break;
        case 2:
            box->applyCode(8);
            break;
        case 3:
            box->cut();
            break;
        default:
            QGuiApplication::clipboard()->setText(QString::fromUtf16(pasted[what - 4]));
            box->paste();
            break;
        }
        checkBoxAgrees();
        const QByteArray edited = box->list();
        if (edited == current)
            continue;
        box->undo();
        FUZZ_CHECK(box->list() == current);
        checkBoxAgrees();
        box->redo();
        FUZZ_CHECK(box->list() == edited);
        checkBoxAgrees();
        current = edited;
    }

    // Any text taken from the box (the bytes read as UTF-16) is a list that converts back to itself.
    QString anyText(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(anyText.data(), data, size_t(anyText.size()) * sizeof(QChar));
    const QByteArray fromAny = TextModel::fromBox(anyText);
    FUZZ_CHECK(TextModel::fromBox(TextModel::toBox(fromAny)) == fromAny);
    return 0;
}
