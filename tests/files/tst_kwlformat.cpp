// The examples in docs/kwl-format.md are what whoever builds the students' module relies on: every row of its two
// tables is saved or opened here with the real file code.
#include "files/WordListFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {

// One table row: its description, its left cell and its right cell, each trimmed.
struct Row
{
    QString what;
    QString left;
    QString right;
};

// The rows of the first Markdown table after the heading, without its header and separator lines.
QList<Row> tableAfter(const QString& heading)
{
    // VELMO_KWL_FORMAT_DOC names the Markdown document; if it cannot be read, no rows come back
    // and addRows fails.
    QFile file(QStringLiteral(VELMO_KWL_FORMAT_DOC));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // The heading must match a whole line exactly, including its leading hashes.
    qsizetype i = lines.indexOf(heading);
    if (i < 0)
        return {};
    // Skips any text between the heading and the first table line.
    while (++i < lines.size() && !lines[i].startsWith(u'|')) {
    }
    QList<Row> rows;
    // i += 2 passes the header and separator lines; the table ends at the first line that does not
    // start with '|'.
    for (i += 2; i < lines.size() && lines[i].startsWith(u'|'); ++i) {
        const QStringList cells = lines[i].split(u'|');
        // A line "| a | b | c |" splits into an empty cell, three cells and another empty cell;
        // lines with any other number of cells are skipped.
        if (cells.size() == 5)
            rows << Row{cells[1].trimmed(), cells[2].trimmed(), cells[3].trimmed()};
    }
    return rows;
}

// "`42 0A 43`" gives those bytes, "(none)" no bytes; anything else (refused, does not open) gives nothing.
std::optional<QByteArray> bytesOf(const QString& cell)
{
    if (cell == QLatin1String("(none)"))
        return QByteArray();
    // Accepts upper-case hex pairs separated by single spaces inside backticks; lower case, other
    // spacing or anything else gives nullopt.
    static const QRegularExpression hex(QStringLiteral("^`([0-9A-F]{2}( [0-9A-F]{2})*)`$"));
    const QRegularExpressionMatch match = hex.match(cell);
    if (!match.hasMatch())
        return std::nullopt;
    return QByteArray::fromHex(match.captured(1).toLatin1());
}

void addRows(const QString& heading, const QString& failure)
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QByteArray>("to");

    const QList<Row> rows = tableAfter(heading);
    // If the heading is not found or the table has no rows, the data function fails and names the
    // heading.
    QVERIFY2(!rows.isEmpty(), qPrintable(heading));
    for (const Row& row : rows) {
        const std::optional<QByteArray> from = bytesOf(row.left);
        const std::optional<QByteArray> to = bytesOf(row.right);
        QVERIFY2(from, qPrintable(row.left));
        // A right cell that is neither bytes nor the table's failure wording fails the data, so a
        // typo in the document cannot pass as an expected failure.
        QVERIFY2(to || row.right == failure, qPrintable(row.right));
        // succeeds is true exactly when the right cell gave bytes; failing rows carry an empty to.
        QTest::newRow(qPrintable(row.what)) << *from << to.has_value() << to.value_or(QByteArray());
    }
}

} // namespace

class TestKwlFormat : public QObject
{
    Q_OBJECT

private slots:
    void savedLists_data();
    void savedLists();
    void filesFromElsewhere_data();
    void filesFromElsewhere();
};

void TestKwlFormat::savedLists_data()
{
    addRows(QStringLiteral("### Lists saved by this program"), QStringLiteral("refused"));
}

void TestKwlFormat::savedLists()
{
    QFETCH(QByteArray, from);
    QFETCH(bool, succeeds);
    QFETCH(QByteArray, to);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("liste.kwl"));
    // failed() on the save result must match the table, and a refused save must not leave a file
    // behind.
    QCOMPARE(!WordListFile::save(path, from).failed(), succeeds);
    if (!succeeds) {
        QVERIFY(!QFile::exists(path));
        return;
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Comparing hex text with spaces makes the differing bytes readable when the check fails.
    QCOMPARE(file.readAll().toHex(' '), to.toHex(' '));
    // The saved file must open again to the very list it was saved from.
    QCOMPARE(WordListFile::open(path), std::optional<QByteArray>(from));
}

void TestKwlFormat::filesFromElsewhere_data()
{
    addRows(QStringLiteral("### Files from elsewhere, as this program opens them"), QStringLiteral("does not open"));
}

void TestKwlFormat::filesFromElsewhere()
{
    QFETCH(QByteArray, from);
    QFETCH(bool, succeeds);
    QFETCH(QByteArray, to);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("fremd.kwl"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The left cell's bytes are written unchanged, so open sees exactly the bytes the table lists.
    QCOMPARE(file.write(from), from.size());
    file.close();

    const std::optional<QByteArray> list = WordListFile::open(path);
    QCOMPARE(list.has_value(), succeeds);
    if (succeeds)
        QCOMPARE(list->toHex(' '), to.toHex(' '));
}

QTEST_MAIN(TestKwlFormat)
#include "tst_kwlformat.moc"
