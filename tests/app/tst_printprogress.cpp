#include "FakeDialogComponent.h"
#include "FakeMessageBoxes.h"
#include "RecordingPrinter.h"
#include "app/QtProgress.h"
#include "core/ListSnapshot.h"
#include "core/Messages.h"
#include "print/PrintCommand.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace {

// A printer that takes its time over each page, as a real one does over a long list.
class SlowPrinter : public RecordingPrinter
{
public:
    void newPage() override
    {
        QThread::msleep(15);
        RecordingPrinter::newPage();
    }
};

// Notes every progress dialog that is shown, with its texts.
class ShownDialogs : public QObject
{
public:
    ShownDialogs() { qApp->installEventFilter(this); }
    ~ShownDialogs() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* dialog = qobject_cast<QProgressDialog*>(watched)) {
                const auto* label = dialog->findChild<QLabel*>();
                labels << (label ? label->text() : QString());
                const auto* cancel = dialog->findChild<QAbstractButton*>();
                buttons << (cancel ? cancel->text() : QString());
            }
        }
        return false;
    }

    QStringList labels;
    QStringList buttons;
};

QByteArray records(int count)
{
    QList<QByteArray> names;
    for (int i = 1; i <= count; ++i)
        names << "Wort" + QByteArray::number(i);
    return names.join("\r\n");
}

QProgressDialog* visibleProgress()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

// The print command with the real progress dialog: it shows only for long work, and "Abbrechen" ends the job with
// nothing printed.
class TestPrintProgress : public QObject
{
    Q_OBJECT

private slots:
    void shortPrintShowsNoDialog();
    void longPrintCanBeCancelled_data();
    void longPrintCanBeCancelled();
};

void TestPrintProgress::shortPrintShowsNoDialog()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ShownDialogs shown;
    FakeDialogComponent dlg;
    RecordingPrinter printer;
    FakeMessageBoxes messages;
    QtProgress progress(&window);
    PrintCommand command(dlg, printer, messages, progress);

    dlg.confirm();
    command.printList({records(200), QStringLiteral("Tiere.kwl")});
    QCoreApplication::processEvents();

    QCOMPARE(printer.endDocs, 1);
    QVERIFY(shown.labels.isEmpty());
    QVERIFY(!visibleProgress());
    QVERIFY(window.findChildren<QProgressDialog*>().isEmpty());
}

void TestPrintProgress::longPrintCanBeCancelled_data()
{
    QTest::addColumn<bool>("escape");

    QTest::newRow("Abbrechen clicked") << false;
    QTest::newRow("Escape pressed") << true;
}

void TestPrintProgress::longPrintCanBeCancelled()
{
    QFETCH(bool, escape);

    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ShownDialogs shown;
    FakeDialogComponent dlg;
    SlowPrinter printer;
    FakeMessageBoxes messages;
    QtProgress progress(&window);
    PrintCommand command(dlg, printer, messages, progress);

    // The teacher cancels as soon as the dialog is there; while it shows, the print command lets events through.
    int pageWhenCancelled = 0;
    Qt::CursorShape shapeWhileShown = Qt::BlankCursor;
    QTimer teacher;
    teacher.setInterval(10);
    connect(&teacher, &QTimer::timeout, [&] {
        QProgressDialog* dialog = visibleProgress();
        if (!dialog)
            return;
        // Keys reach the window that is active, as the teacher's would.
        if (!dialog->isActiveWindow()) {
            dialog->activateWindow();
            return;
        }
        teacher.stop();
        pageWhenCancelled = printer.page;
        // The dialog offers a button: the pointer over it is an arrow, not the busy cursor of the print behind it.
        const QCursor* pointer = QGuiApplication::overrideCursor();
        shapeWhileShown = pointer ? pointer->shape() : Qt::BitmapCursor;
        if (escape) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            auto* cancel = dialog->findChild<QAbstractButton*>();
            QVERIFY(cancel);
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
    });
    teacher.start();
    dlg.confirm();
    // 40 records a page: about 250 pages, several seconds for this printer if nobody stops it.
    command.printList({records(10000), QStringLiteral("Tiere.kwl")});

    QCOMPARE(shown.labels, QStringList{Messages::kPrintProgress});
    QCOMPARE(shown.buttons, QStringList{QStringLiteral("Abbrechen")});
    // Stopped at the next report after the cancel, the job discarded and never ended; no message for it.
    QVERIFY(pageWhenCancelled > 1);
    QVERIFY2(printer.page <= pageWhenCancelled + 1, qPrintable(QString::number(printer.page)));
    QCOMPARE(printer.aborts, 1);
    QCOMPARE(printer.endDocs, 0);
    QVERIFY(messages.errors.isEmpty());
    QCOMPARE(shapeWhileShown, Qt::ArrowCursor);
    QVERIFY(!QGuiApplication::overrideCursor()); // neither the arrow nor the busy cursor is left behind
    QCoreApplication::processEvents();
    QVERIFY(!visibleProgress());
    QVERIFY(window.findChildren<QProgressDialog*>().isEmpty());
}

QTEST_MAIN(TestPrintProgress)
#include "tst_printprogress.moc"
