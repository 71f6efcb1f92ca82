#include "app/QtDialogComponent.h"
#include "core/DialogComponent.h"
#include "core/FileKinds.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// Qt's file dialog as the dialog component shows it for each kind of file: the filter the teacher sees, and the
// kind's extension on a name typed without one.
class TestFileDialog : public QObject
{
    Q_OBJECT

private slots:
    void saveDialogOfKind_data();
    void saveDialogOfKind();
};

void TestFileDialog::saveDialogOfKind_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shownFilters");
    QTest::addColumn<QString>("chosenName");

    for (const FileKind& kind : FileKinds::all()) {
        QTest::addRow("%s", qPrintable(kind.extension))
            << kind.dialogFilter() << QStringList{kind.nameFilter + QStringLiteral(" (") + kind.nameFilter + u')'}
            << QStringLiteral("liste.") + kind.extension;
    }
    QTest::addRow("no kind of the program's") << "*.png|*.png" << QStringList{"*.png (*.png)"} << "liste";
}

void TestFileDialog::saveDialogOfKind()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, shownFilters);
    QFETCH(QString, chosenName);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    QtDialogComponent dlg(nullptr);
    dlg.filter = filter;
    dlg.dialogTitle = QStringLiteral("Titel");
    dlg.fileName = dir.filePath(QStringLiteral("liste")); // as if typed without an extension

    QStringList nameFilters;
    QTimer look;
    look.setInterval(20);
    connect(&look, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        look.stop();
        nameFilters = dialog->nameFilters();
        QMetaObject::invokeMethod(dialog, "accept"); // the dialog's own Save button does the same
    });
    look.start();
    const bool confirmed = dlg.showSave();
    look.stop();

    QVERIFY(confirmed);
    QCOMPARE(nameFilters, shownFilters);
    QCOMPARE(dlg.fileName, dir.filePath(chosenName));
    QCOMPARE(dlg.fileTitle, chosenName);
}

QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
