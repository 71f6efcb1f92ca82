#include "editor/RecordCheck.h"

#include "core/Cp1252.h"
#include "core/RecordAlphabet.h"
#include "editor/TextModel.h"

#include <QStringList>

namespace RecordCheck {
namespace {

constexpr int kNamedForeignMax = 5;

bool isSpace(QChar ch)
{
    return ch == u' ';
}

// How a character the students cannot type is named to the teacher; most of them are invisible.
QString foreignName(QChar ch)
{
    if (ch == TextModel::kCrMark)
        return QStringLiteral("ein einzelnes CR (Wagenrücklauf)");
    if (ch == TextModel::kLfMark)
        return QStringLiteral("ein einzelnes LF (Zeilenvorschub)");
    if (ch == u'\t')
        return QStringLiteral("ein Tabulator");
    if (ch.unicode() == 0x00A0)
        return QStringLiteral("eine geschützte Leerstelle");
    if (ch.unicode() < 0x20 || (ch.unicode() >= 0x7F && ch.unicode() <= 0x9F))
        return QStringLiteral("ein Steuerzeichen");
    return QStringLiteral("„%1“").arg(ch);
}

QString spaces(int n)
{
    return n == 1 ? QStringLiteral("einer Leerstelle") : QStringLiteral("%1 Leerstellen").arg(n);
}

int leadingSpaces(QStringView record)
{
    int n = 0;
    while (n < record.size() && isSpace(record[n]))
        ++n;
    return n;
}

int trailingSpaces(QStringView record)
{
    int n = 0;
    while (n < record.size() && isSpace(record[record.size() - 1 - n]))
        ++n;
    return n;
}

QString foreignSentence(QStringView record)
{
    QStringList names;
    QString seen;
    bool more = false;
    for (const QChar ch : record) {
        if (RecordAlphabet::contains(ch) || seen.contains(ch))
            continue;
        seen += ch;
        const QString name = foreignName(ch);
        if (names.contains(name))
            continue;
        if (names.size() == kNamedForeignMax) {
            more = true;
            break;
        }
        names << name;
    }
    if (more)
        names << QStringLiteral("…");
    if (seen.size() == 1)
        return QStringLiteral("Dieser Datensatz enthält ein Zeichen, das nicht in einen Datensatz gehört: %1.")
            .arg(names.first());
    return QStringLiteral("Dieser Datensatz enthält Zeichen, die nicht in einen Datensatz gehören: %1.")
        .arg(names.join(QStringLiteral(", ")));
}

} // namespace

Result check(QStringView record)
{
    Result r;
    const int n = int(record.size());
    if (n == 0) {
        r.problems = Empty;
        return r;
    }

    const int lead = leadingSpaces(record);
    if (lead == n) {
        r.problems |= OnlySpaces;
        r.marks << Mark{0, n, OnlySpaces};
    } else {
        if (lead > 0) {
            r.problems |= LeadingSpace;
            r.marks << Mark{0, lead, LeadingSpace};
        }
        const int trail = trailingSpaces(record);
        // Runs of spaces between words; the runs at either end are reported as such.
        for (int i = lead; i < n - trail;) {
            if (!isSpace(record[i])) {
                ++i;
                continue;
            }
            int j = i;
            while (isSpace(record[j]))
                ++j;
            if (j - i > 1) {
                r.problems |= DoubleSpace;
                r.marks << Mark{i, j - i, DoubleSpace};
            }
            i = j;
        }
        if (trail > 0) {
            r.problems |= TrailingSpace;
            r.marks << Mark{n - trail, trail, TrailingSpace};
        }
    }

    for (int i = 0; i < n;) {
        if (RecordAlphabet::contains(record[i])) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && !RecordAlphabet::contains(record[j]))
            ++j;
        r.problems |= Foreign;
        r.marks << Mark{i, j - i, Foreign};
        i = j;
    }

    // The part beyond the limit, so the teacher sees where to cut.
    if (n > kMaxLength) {
        r.problems |= TooLong;
        r.marks << Mark{kMaxLength, n - kMaxLength, TooLong};
    }
    return r;
}

QString describe(QStringView record, Problems problems, int occurrences)
{
    QStringList lines;
    if (problems & Empty)
        lines << QStringLiteral("Dieser Datensatz ist leer; eine Leerzeile würde wie ein Wort abgefragt.");
    if (problems & OnlySpaces)
        lines << QStringLiteral("Dieser Datensatz besteht nur aus Leerstellen.");
    if (problems & TooLong)
        lines << QStringLiteral("Dieser Datensatz hat %1 Zeichen; erlaubt sind höchstens %2.")
                     .arg(record.size())
                     .arg(kMaxLength);
    if (problems & LeadingSpace)
        lines << QStringLiteral("Dieser Datensatz beginnt mit %1.").arg(spaces(leadingSpaces(record)));
    if (problems & TrailingSpace) {
        const int n = trailingSpaces(record);
        lines << QStringLiteral("Dieser Datensatz endet mit %1; %2 mit abgefragt.")
                     .arg(spaces(n), n == 1 ? QStringLiteral("sie würde") : QStringLiteral("sie würden"));
    }
    if (problems & DoubleSpace)
        lines << QStringLiteral("Dieser Datensatz enthält mehrere Leerstellen hintereinander.");
    if (problems & Foreign)
        lines << foreignSentence(record);
    if (problems & Duplicate)
        lines << QStringLiteral("Dieser Datensatz steht %1-mal in der Liste und würde mehrmals abgefragt.")
                     .arg(occurrences);
    return lines.join(u'\n');
}

} // namespace RecordCheck
