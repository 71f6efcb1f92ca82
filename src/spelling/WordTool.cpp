#include "spelling/WordTool.h"

#include "core/RecordAlphabet.h"
#include "spelling/GermanDictionary.h"
#include "spelling/SpellingCheck.h"

#include <QIODevice>
#include <QTextStream>
#include <algorithm>

namespace {

constexpr int kBadUse = 2;

const char* const kUsage = "Aufruf: velmo-rechtschreibung [AFF-DATEI] < wörter.txt\n"
                           "Prüft Wörter, eines je Zeile, mit der Rechtschreibprüfung des Eingabemoduls.\n";

} // namespace

int WordTool::run(const QStringList& arguments, QIODevice& in, QTextStream& out, QTextStream& err)
{
    if (arguments.size() > 1 || arguments.value(0) == QLatin1String("--help")) {
        err << kUsage;
        return kBadUse;
    }
    std::shared_ptr<const GermanDictionary> dictionary;
    if (arguments.isEmpty()) {
        dictionary = GermanDictionary::load(GermanDictionary::debianFolders());
        if (!dictionary) {
            err << "velmo-rechtschreibung: Kein deutsches Wörterbuch gefunden (gesucht: "
                << GermanDictionary::debianFolders().join(QStringLiteral(", ")) << ", Datei " << GermanDictionary::kName
                << ".aff/.dic). Installieren Sie hunspell-de-de.\n";
            return kBadUse;
        }
    } else {
        QString why;
        dictionary = GermanDictionary::loadFiles(arguments.first(), &why);
        if (!dictionary) {
            err << "velmo-rechtschreibung: " << why << '\n';
            return kBadUse;
        }
    }
    SpellingCheck check(dictionary);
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
