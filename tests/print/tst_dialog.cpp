#include "app/QtDialogComponent.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// What the real print dialog shows of the choices that printing a word list ignores.
struct Offered
{
    bool found = false;
    bool copiesShown = false;
    bool copiesEnabled = false;
    bool collateShown = false;
    bool rangeShown = false;
};

// Shows Qt's print dialog through the dialog component, opens its options and notes what it offers, then
// cancels it.
Offered showPrintDialog(int flags)
{
    std::unique_ptr<QPrinter> printer;
    QtDialogComponent dialogs([&printer] {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return printer.get();
    });
    dialogs.flags = flags;

    Offered offered;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        look.stop();
        // "Options >>" opens the lower part, where the copies are.
        for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons()) {
            if (dialog->findChild<QDialogButtonBox*>()->buttonRole(button) == QDialogButtonBox::ResetRole)
                QTest::mouseClick(button, Qt::LeftButton);
        }
        const auto* copies = dialog->findChild<QAbstractSpinBox*>(QStringLiteral("copies"));
        const auto* collate = dialog->findChild<QCheckBox*>(QStringLiteral("collate"));
        const auto* range = dialog->findChild<QGroupBox*>(QStringLiteral("gbPrintRange"));
        offered.found = copies && collate && range;
        if (offered.found) {
            offered.copiesShown = copies->isVisible();
            offered.copiesEnabled = copies->isEnabled();
            offered.collateShown = collate->isVisible();
            offered.rangeShown = range->isVisible();
        }
        dialog->reject();
    });
    look.start();
    const bool confirmed = dialogs.showPrinter();
    look.stop();
    if (confirmed)
        offered.found = false;
    return offered;
}

} // namespace

// The print dialog offers only what has an effect: the list is printed once, so there is no copy count.
class TestPrintDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void offersNoCopyCount_data();
    void offersNoCopyCount();

private:
    QTemporaryDir m_dir;
};

void TestPrintDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // No scheduler to wait for: the dialog comes up without printers.
    qputenv("CUPS_SERVER", m_dir.filePath(QStringLiteral("kein-cupsd.sock")).toLocal8Bit());
}

void TestPrintDialog::offersNoCopyCount_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("rangeShown");

    QTest::newRow("as the print command sets it: no page numbers, no print to file") << (8 | 1048576) << false;
    QTest::newRow("page numbers allowed") << 1048576 << true;
}

void TestPrintDialog::offersNoCopyCount()
{
    QFETCH(int, flags);
    QFETCH(bool, rangeShown);

    const Offered offered = showPrintDialog(flags);
    QVERIFY2(offered.found, "the print dialog with its copy count, collate box and page range");
    // The count is there but cannot be changed; collating one copy means nothing.
    QVERIFY(offered.copiesShown);
    QVERIFY(!offered.copiesEnabled);
    QVERIFY(!offered.collateShown);
    QCOMPARE(offered.rangeShown, rangeShown);
}

QTEST_MAIN(TestPrintDialog)
#include "tst_dialog.moc"
