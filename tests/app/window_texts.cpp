// Prints the captions and titles the real-window runs find windows by, read from the tables the program uses, as
// shell assignments: real_window.sh reads them with eval, so a changed wording changes what it looks for.
#include "core/DocumentState.h"
#include "core/FileKinds.h"
#include "core/Messages.h"

#include <cstdio>

namespace {

void print(const char* name, QString text)
{
    // Single quotes keep every character as it is; a quote in the text ends them, is escaped and opens them again.
    text.replace(u'\'', QStringLiteral("'\\''"));
    std::printf("%s='%s'\n", name, text.toUtf8().constData());
}

} // namespace

int main()
{
    print("start_caption", DocumentState::kStartCaption);
    print("file_caption_prefix", DocumentState::kFileCaptionPrefix);
    print("new_list_caption", DocumentState::kNewListCaption);
    print("question_title", Messages::kQuestionTitle);
    print("error_title", Messages::kErrorTitle);
    print("kwl_open_title", FileKinds::wordList().openTitle);
    print("kwl_save_title", FileKinds::wordList().saveTitle);
    print("txt_open_title", FileKinds::text().openTitle);
    print("txt_export_title", FileKinds::text().saveTitle);
    return 0;
}
