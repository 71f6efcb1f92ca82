#include "spelling/WordTool.h"

#include "core/RecordAlphabet.h"
#include "spelling/GermanDictionary.h"
#include "spelling/SpellingCheck.h"

#include <QFile>
#include <QIODevice>
#include <QMap>
#include <QTextStream>
#include <algorithm>

namespace {

constexpr int kBadUse = 2;

const char* const kUsage =
    "Aufruf: velmo-rechtschreibung [AFF-DATEI] < wörter.txt\n"
    "       velmo-rechtschreibung --auswertung LISTE [AFF-DATEI]\n"
    "Prüft Wörter, eines je Zeile, mit der Rechtschreibprüfung des Eingabemoduls, oder misst sie "
    "an einer Liste.\n";

// What one part of a measured list gave.
struct Tally
{
    int words = 0;
    int marked = 0;
    int misspellings = 0;
    int accepted = 0;
    int first = 0;
    int inFive = 0;
    QMap<QString, std::pair<int, int>> classes; // error class: meant word first, misspellings
    QStringList missed;                         // "FALSCH > RICHTIG: V1, V2, …" where the meant word is not first
};

QString percent(int part, int whole)
{
    return whole == 0 ? QStringLiteral("–") : QString::number(100.0 * part / whole, 'f', 0) + QStringLiteral(" %");
}

// Measures the check on a list: words spelled right, and misspellings with the word meant and the error class.
int evaluate(SpellingCheck& check, const QString& listPath, QTextStream& out, QTextStream& err)
{
    QFile file(listPath);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "velmo-rechtschreibung: Die Liste „" << listPath << "“ kann nicht gelesen werden.\n";
        return kBadUse;
    }
    Tally parts[2]; // tuned on, held out
    int entry = 0;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString text = line.trimmed();
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        Tally& t = parts[WordTool::heldOut(entry++) ? 1 : 0];
        const QStringList fields = line.split(u'\t');
        const QString written = fields.value(0).trimmed();
        if (fields.size() < 2) {
            ++t.words;
            t.marked += !check.unknownWords(written).isEmpty();
            continue;
        }
        const QString meant = fields.value(1).trimmed();
        QString kind = fields.value(2).trimmed();
        kind = kind.startsWith(u'#') ? kind.mid(1).trimmed() : QStringLiteral("ohne Fehlerart");
        ++t.misspellings;
        std::pair<int, int>& c = t.classes[kind];
        ++c.second;
        if (check.unknownWords(written).isEmpty()) {
            ++t.accepted;
            t.missed << written + QStringLiteral(" > ") + meant + QStringLiteral(": angenommen");
            continue;
        }
        const QStringList offered = check.suggestions(written);
        if (offered.value(0) != meant)
            t.missed << written + QStringLiteral(" > ") + meant + QStringLiteral(": ") +
                            offered.join(QStringLiteral(", "));
        t.first += offered.value(0) == meant;
        t.inFive += offered.contains(meant);
        c.first += offered.value(0) == meant;
    }
    const char* const names[2] = {"abgestimmt (2/3)", "zurückgehalten (1/3)"};
    out << "Teil\tWörter\tmarkiert\tFehlschreibungen\tangenommen\tzuerst\tunter den ersten fünf\n";
    for (int i = 0; i < 2; ++i) {
        const Tally& t = parts[i];
        out << names[i] << '\t' << t.words << '\t' << t.marked << " (" << percent(t.marked, t.words) << ")\t"
            << t.misspellings << '\t' << t.accepted << '\t' << t.first << " (" << percent(t.first, t.misspellings)
            << ")\t" << t.inFive << " (" << percent(t.inFive, t.misspellings) << ")\n";
    }
    bool header = false;
    for (int i = 0; i < 2; ++i) {
        for (auto it = parts[i].classes.cbegin(); it != parts[i].classes.cend(); ++it) {
            if (!header)
                out << "Fehlerart\tTeil\tzuerst\tvon\n";
            header = true;
            out << it.key() << '\t' << names[i] << '\t' << it.value().first << '\t' << it.value().second << '\n';
        }
    }
    for (int i = 0; i < 2; ++i) {
        for (const QString& m : parts[i].missed)
            out << "nicht zuerst, " << names[i] << '\t' << m << '\n';
    }
    out.flush();
    return 0;
}

} // namespace

int WordTool::run(const QStringList& arguments, QIODevice& in, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments;
    QString listPath;
    if (rest.value(0) == QLatin1String("--auswertung")) {
        if (rest.size() < 2) {
            err << kUsage;
            return kBadUse;
        }
        listPath = rest.at(1);
        rest = rest.mid(2);
    }
    if (rest.size() > 1 || rest.value(0) == QLatin1String("--help")) {
        err << kUsage;
        return kBadUse;
    }
    std::shared_ptr<const GermanDictionary> dictionary;
    if (rest.isEmpty()) {
        dictionary = GermanDictionary::load(GermanDictionary::debianFolders());
        if (!dictionary) {
            err << "velmo-rechtschreibung: Kein deutsches Wörterbuch gefunden (gesucht: "
                << GermanDictionary::debianFolders().join(QStringLiteral(", ")) << ", Datei " << GermanDictionary::kName
                << ".aff/.dic). Installieren Sie hunspell-de-de.\n";
            return kBadUse;
        }
    } else {
        QString why;
        dictionary = GermanDictionary::loadFiles(rest.first(), &why);
        if (!dictionary) {
            err << "velmo-rechtschreibung: " << why << '\n';
            return kBadUse;
        }
    }
    SpellingCheck check(dictionary);
    if (!listPath.isEmpty())
        return evaluate(check, listPath, out, err);
    while (!in.atEnd()) {
        QString word = QString::fromUtf8(in.readLine());
        while (word.endsWith(u'\n') || word.endsWith(u'\r'))
            word.chop(1);
        if (word.isEmpty())
            continue;
        // What the box would refuse is no word of a list: unknown, and nothing to offer.
        if (!std::all_of(word.begin(), word.end(), RecordAlphabet::contains)) {
            out << word << "\tunbekannt\t\n";
            continue;
        }
        const QList<SpellingCheck::Word> unknown = check.unknownWords(word);
        if (unknown.isEmpty()) {
            out << word << "\tbekannt\n";
            continue;
        }
        const SpellingCheck::Word& first = unknown.first();
        out << word << "\tunbekannt\t"
            << check.suggestions(word.mid(first.start, first.length)).join(QStringLiteral(", ")) << '\n';
        out.flush();
    }
    out.flush();
    return 0;
}
