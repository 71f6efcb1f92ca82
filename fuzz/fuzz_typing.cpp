// Random key sequences, clicks and edits on the real main window's word-list box. Each input byte is one action;
// after every action the invariants of the editor state and the typed text are checked.
//
// Invariants:
// - The list is marked modified after every action that changed it.
// - lastKey never returns to 0 once set; it only holds codes that pass the rules; while the list is
//   modified it is not 0 (the clipboard here only ever holds text copied from the box).
// - The typed list holds only admitted characters, and CR and LF only as the CR LF pair of a line break.
// - An Enter (Return, keypad Enter, Ctrl+M, or a committed CR) while the last key is Enter changes nothing,
//   so a run of Enters with nothing else in between inserts at most one line break. Ctrl+Enter (LF) is exempt,
//   and so is everything that changes the last key or the caret: after a Backspace, or with the caret moved
//   behind a line break, an Enter may rightly make an empty record.
// - Refused keys change neither the list nor the state; caret keys do not touch the caret memory.
// - After every change: count, count label, caret memory and export enabling follow the list.
#include "FuzzWindow.h"
#include "core/EditorState.h"
#include "editor/InputRules.h"
#include "editor/KeyCodes.h"
#include "editor/RecordCount.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <memory>

namespace {

enum class Kind {
    Typing,  // passes the rules; may change list and state
    Enter,   // like Typing, and subject to the Enter rules
    Refused, // refused before or by the rules: nothing changes
    Caret,   // moves the caret or the selection only
    Click,   // places the caret and remembers it
    Edit,    // an edit that passes no rule (paste, cut, Delete, undo, drop)
    Other,   // focus and help keys, copying
};

struct Key
{
    Qt::Key key;
    const char16_t* text;
    Qt::KeyboardModifiers modifiers;
    Kind kind;
};

constexpr auto None = Qt::NoModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Alt = Qt::AltModifier;

const Key kKeys[] = {
    {Qt::Key_A, u"a", None, Kind::Typing},
    {Qt::Key_B, u"b", None, Kind::Typing},
    {Qt::Key_E, u"e", None, Kind::Typing},
    {Qt::Key_S, u"s", None, Kind::Typing},
    {Qt::Key_T, u"t", None, Kind::Typing},
    {Qt::Key_Z, u"z", None, Kind::Typing},
    {Qt::Key_A, u"A", Shift, Kind::Typing},
    {Qt::Key_Z, u"Z", Shift, Kind::Typing},
    {Qt::Key_Adiaeresis, u"ä", None, Kind::Typing},
    {Qt::Key_Odiaeresis, u"Ö", Shift, Kind::Typing},
    {Qt::Key_Udiaeresis, u"ü", None, Kind::Typing},
    {Qt::Key_ssharp, u"ß", None, Kind::Typing},
    {Qt::Key_Space, u" ", None, Kind::Typing},
    {Qt::Key_Space, u" ", None, Kind::Typing},
    {Qt::Key_Return, u"\r", None, Kind::Enter},
    {Qt::Key_Return, u"\r", None, Kind::Enter},
    {Qt::Key_Enter, u"\r", Qt::KeypadModifier, Kind::Enter},
    {Qt::Key_M, u"\r", Ctrl, Kind::Enter},
    {Qt::Key_Return, u"\n", Ctrl, Kind::Typing},
    {Qt::Key_J, u"\n", Ctrl, Kind::Typing},
    {Qt::Key_Backspace, u"\b", None, Kind::Typing},
    {Qt::Key_H, u"\b", Ctrl, Kind::Typing},
    {Qt::Key_1, u"1", None, Kind::Refused},
    {Qt::Key_Period, u".", None, Kind::Refused},
    {Qt::Key_Minus, u"-", None, Kind::Refused},
    {Qt::Key_Eacute, u"é", None, Kind::Refused},
    {Qt::Key(0x20AC), u"€", Alt | Ctrl, Kind::Refused},
    {Qt::Key_A, u"\x01", Ctrl, Kind::Refused},
    {Qt::Key_V, u"\x16", Ctrl, Kind::Refused},
    {Qt::Key_Z, u"\x1a", Ctrl, Kind::Refused},
    {Qt::Key_X, u"x", Alt, Kind::Refused},
    {Qt::Key_Escape, u"\x1b", None, Kind::Refused},
    {Qt::Key_Backspace, u"\x7f", Ctrl, Kind::Refused},
    {Qt::Key_Tab, u"\t", None, Kind::Refused},
    {Qt::Key_Left, u"", None, Kind::Caret},
    {Qt::Key_Right, u"", None, Kind::Caret},
    {Qt::Key_Up, u"", None, Kind::Caret},
    {Qt::Key_Down, u"", None, Kind::Caret},
    {Qt::Key_Home, u"", None, Kind::Caret},
    {Qt::Key_End, u"", None, Kind::Caret},
    {Qt::Key_Left, u"", Shift, Kind::Caret},
    {Qt::Key_Right, u"", Shift, Kind::Caret},
    {Qt::Key_Home, u"", Shift | Ctrl, Kind::Caret},
    {Qt::Key_End, u"", Ctrl, Kind::Caret},
    {Qt::Key_PageUp, u"", None, Kind::Caret},
    {Qt::Key_Delete, u"\x7f", None, Kind::Edit},
    {Qt::Key_Delete, u"", Ctrl, Kind::Edit},
    {Qt::Key_Insert, u"", Shift, Kind::Edit},
    {Qt::Key_Delete, u"", Shift, Kind::Edit},
    {Qt::Key_Insert, u"", Ctrl, Kind::Other},
    {Qt::Key_F1, u"", Shift, Kind::Other},
};
constexpr int kKeyCount = int(sizeof(kKeys) / sizeof(kKeys[0]));

// Actions after the keys.
enum Action { kClick = kKeyCount, kDoubleClick, kCommit, kUndo, kRedo, kSelectAll, kPaste, kDrop, kActionCount };

// Text an input method or a compose sequence commits, with the kind of the whole commit.
struct Commit
{
    const char16_t* text;
    Kind kind;
};
const Commit kCommits[] = {
    {u"ä", Kind::Typing},  {u"ab", Kind::Typing}, {u" ", Kind::Typing},           {u"\r", Kind::Enter},
    {u"1", Kind::Refused}, {u"é", Kind::Refused}, {u"\U0001F600", Kind::Refused}, {u"\u20AC", Kind::Refused},
};

bool isAdmitted(uchar c)
{
    return c == '\r' || c == '\n' || (c != KeyCodes::kBackspace && InputRules::isAccepted(c));
}

bool isPossibleLastKey(int code)
{
    return code == 0 || code == kImportMarker || InputRules::isAccepted(code);
}

// Only admitted characters; CR and LF only as the pair of a line break.
bool onlyTypedText(const QByteArray& list)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        const uchar c = uchar(list[i]);
        if (!isAdmitted(c))
            return false;
        if (c == '\r' && (i + 1 == list.size() || list[i + 1] != '\n'))
            return false;
        if (c == '\n' && (i == 0 || list[i - 1] != '\r'))
            return false;
    }
    return true;
}

void pressKey(QWidget* w, const Key& k)
{
    const QString text = QString::fromUtf16(k.text);
    QTest::sendKeyEvent(QTest::Press, w, k.key, text, k.modifiers);
    QTest::sendKeyEvent(QTest::Release, w, k.key, text, k.modifiers);
}

// A point in the box's viewport at a box position chosen by the input.
QPoint pointAt(WordListBox* box, uchar choice)
{
    QTextCursor c(box->document());
    c.setPosition(choice % box->document()->characterCount());
    const QRect viewport = box->viewport()->rect();
    QPoint p = box->cursorRect(c).center();
    p.setX(qBound(viewport.left(), p.x(), viewport.right()));
    p.setY(qBound(viewport.top(), p.y(), viewport.bottom()));
    return p;
}

void drop(WordListBox* box, const QPoint& at)
{
    QMimeData data;
    data.setText(QGuiApplication::clipboard()->text());
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box->viewport(), &move);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box->viewport(), &dropped);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto w = freshWindow();
    WordListBox* box = w->window.findChild<WordListBox*>(QStringLiteral("txtVorgaben"));
    const EditorState& state = w->state;
    const auto* label = w->window.findChild<QLabel*>(QStringLiteral("lblAnzahl"));
    const auto* exportButton = w->window.findChild<QPushButton*>(QStringLiteral("cmdExport"));
    const auto* exportEntry = w->window.findChild<QAction*>(QStringLiteral("mnuExport"));

    bool lastKeySet = false;
    bool inEnterRun = false;
    qsizetype crAtRunStart = 0;

    for (size_t i = 0; i < size; ++i) {
        const int action = data[i] % kActionCount;
        // Clicks and drops take the next byte as where they land.
        const uchar where = i + 1 < size ? data[i + 1] : 0;

        const QByteArray before = box->list();
        const struct
        {
            bool modified;
            int lastKey;
            int rememberedCaret;
        } stateBefore{state.document.isModified(), state.lastKey, state.rememberedCaret};
        Kind kind = Kind::Other;

        if (action < kKeyCount) {
            kind = kKeys[action].kind;
            pressKey(box, kKeys[action]);
        } else if (action == kClick || action == kDoubleClick) {
            kind = Kind::Click;
            const QPoint at = pointAt(box, where);
            QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            if (action == kDoubleClick) {
                // What the platform delivers for the second click; QTest's double click alone lacks press
                // and release.
                QTest::mousePress(box->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseDClick(box->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseRelease(box->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            }
            ++i;
        } else if (action == kCommit) {
            const Commit& commit = kCommits[where % (sizeof(kCommits) / sizeof(kCommits[0]))];
            kind = commit.kind;
            QInputMethodEvent event;
            event.setCommitString(QString::fromUtf16(commit.text));
            QCoreApplication::sendEvent(box, &event);
            ++i;
        } else {
            kind = Kind::Edit;
            switch (action) {
            case kUndo:
                box->undo();
                break;
            case kRedo:
                box->redo();
                break;
            case kSelectAll:
                kind = Kind::Caret;
                box->selectAll();
                break;
            case kPaste:
                box->paste();
                break;
            case kDrop:
                drop(box, pointAt(box, where));
                ++i;
                break;
            }
        }

        const QByteArray list = box->list();
        const bool changed = list != before;

        FUZZ_CHECK(isPossibleLastKey(state.lastKey));
        if (lastKeySet)
            FUZZ_CHECK(state.lastKey != 0);
        lastKeySet = state.lastKey != 0;
        if (state.document.isModified())
            FUZZ_CHECK(state.lastKey != 0);
        FUZZ_CHECK(onlyTypedText(list));

        if (changed) {
            FUZZ_CHECK(state.document.isModified());
            FUZZ_CHECK(state.recordCount == 1 + list.count('\r'));
            FUZZ_CHECK(label->text() == RecordCount::label(state.recordCount));
            FUZZ_CHECK(state.rememberedCaret == box->caretPosition());
            FUZZ_CHECK(exportButton->isEnabled() == !list.isEmpty());
            FUZZ_CHECK(exportEntry->isEnabled() == !list.isEmpty());
        }

        switch (kind) {
        case Kind::Refused:
            FUZZ_CHECK(!changed);
            FUZZ_CHECK(state.document.isModified() == stateBefore.modified);
            FUZZ_CHECK(state.lastKey == stateBefore.lastKey);
            break;
        case Kind::Caret:
            FUZZ_CHECK(!changed);
            FUZZ_CHECK(state.rememberedCaret == stateBefore.rememberedCaret);
            break;
        case Kind::Click:
            FUZZ_CHECK(!changed);
            FUZZ_CHECK(state.rememberedCaret == box->caretPosition());
            break;
        case Kind::Edit:
            FUZZ_CHECK(state.lastKey == stateBefore.lastKey);
            break;
        case Kind::Enter:
            if (stateBefore.lastKey == KeyCodes::kEnter) {
                FUZZ_CHECK(!changed);
                FUZZ_CHECK(state.lastKey == KeyCodes::kEnter);
            }
            if (!inEnterRun)
                crAtRunStart = before.count('\r');
            FUZZ_CHECK(list.count('\r') - crAtRunStart <= 1);
            break;
        case Kind::Typing:
        case Kind::Other:
            break;
        }
        inEnterRun = kind == Kind::Enter;
    }
    return 0;
}
