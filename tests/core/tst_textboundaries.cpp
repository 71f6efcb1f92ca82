#include "core/TextBoundaries.h"

#include <QRandomGenerator>
#include <QTest>
#include <vector>

namespace {

using TextBoundaries::Stretch;
using TextBoundaries::Unit;

// Where each stretch of the unit begins, found from the whole text afresh; the text's length closes the last one.
std::vector<int> starts(const QString& text, Unit unit)
{
    const int count = int(text.size());
    std::vector<int> result{0};
    for (int i = 1; i < count; ++i) {
        const bool begins = unit == Unit::Character ||
                            (unit == Unit::Word && !text.at(i).isSpace() && text.at(i - 1).isSpace()) ||
                            (unit == Unit::Line && text.at(i - 1) == u'\n');
        if (begins)
            result.push_back(i);
    }
    result.push_back(count);
    return result;
}

// The stretch of those that holds the position.
Stretch holding(const std::vector<int>& starts, int position)
{
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
        if (position < starts[i + 1])
            return {starts[i], starts[i + 1]};
    }
    return {starts.back(), starts.back()};
}

QString shown(const QString& text, Stretch s)
{
    return QStringLiteral("[%1, %2) in \"%3\"").arg(s.start).arg(s.end).arg(QString(text).replace(u'\n', u'|'));
}

} // namespace

class TestTextBoundaries : public QObject
{
    Q_OBJECT

private slots:
    void stretchesTileTheText();
};

// For random texts of letters, signs, spaces and line breaks: at every offset the stretch of each unit is the one
// found from the whole text afresh, and the stretches before and after it are its neighbours. VELMO_SEED=<n>
// repeats a run.
void TestTextBoundaries::stretchesTileTheText()
{
    const quint32 seed = qEnvironmentVariableIsSet("VELMO_SEED") ? qEnvironmentVariable("VELMO_SEED").toUInt()
                                                                 : QRandomGenerator::system()->generate();
    qInfo("seed %u (VELMO_SEED=%u repeats this run)", seed, seed);
    QRandomGenerator random(seed);
    const QString alphabet = QStringLiteral("aäß.3  \n\n");
    for (int round = 0; round < 1000; ++round) {
        QString text;
        for (int n = random.bounded(30); n > 0; --n)
            text += alphabet.at(random.bounded(int(alphabet.size())));
        const int count = int(text.size());
        const auto characterAt = [&text](int p) { return text.at(p); };
        for (const Unit unit : {Unit::Character, Unit::Word, Unit::Line}) {
            const std::vector<int> expected = starts(text, unit);
            for (int offset = 0; offset <= count; ++offset) {
                Stretch want = holding(expected, offset);
                // At the end of the text: the last word, and nothing for a character or after a closing line break.
                if (offset == count && unit == Unit::Word && count > 0)
                    want = holding(expected, count - 1);
                if (offset == count && unit == Unit::Line && count > 0 && text.back() != u'\n')
                    want = holding(expected, count - 1);
                const Stretch at = TextBoundaries::at(characterAt, count, offset, unit);
                QVERIFY2(at.start == want.start && at.end == want.end,
                         qPrintable(QStringLiteral("seed %1, unit %2, offset %3: %4, expected %5")
                                        .arg(seed)
                                        .arg(int(unit))
                                        .arg(offset)
                                        .arg(shown(text, at), shown(text, want))));
                const Stretch before = TextBoundaries::before(characterAt, count, offset, unit);
                const Stretch wantBefore = at.start > 0 ? holding(expected, at.start - 1) : Stretch{0, 0};
                QVERIFY2(before.start == wantBefore.start && before.end == wantBefore.end,
                         qPrintable(
                             QStringLiteral("seed %1, before %2: %3").arg(seed).arg(offset).arg(shown(text, before))));
                const Stretch after = TextBoundaries::after(characterAt, count, offset, unit);
                const Stretch wantAfter = at.end < count ? holding(expected, at.end) : Stretch{count, count};
                QVERIFY2(
                    after.start == wantAfter.start && after.end == wantAfter.end,
                    qPrintable(QStringLiteral("seed %1, after %2: %3").arg(seed).arg(offset).arg(shown(text, after))));
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestTextBoundaries)
#include "tst_textboundaries.moc"
