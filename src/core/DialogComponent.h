#pragma once

#include <QString>

// The one dialog component of the main window: the commands set its properties, show a dialog
// and read the result. Every property keeps its value until it is set again.
class DialogComponent
{
public:
    // Dialog option bits, always set as a whole.
    static constexpr int kOverwritePrompt = 2;       // save dialog asks before replacing a file
    static constexpr int kHideReadOnly = 4;          // open dialog hides its read-only box
    static constexpr int kNoPageNums = 8;            // print dialog: page range disabled
    static constexpr int kHidePrintToFile = 1048576; // print dialog: no print-to-file choice

    virtual ~DialogComponent() = default;

    QString filter; // "description|pattern"
    int flags = 0;
    QString dialogTitle;
    QString fileName;      // full path: proposed before, chosen after
    QString fileTitle;     // chosen file's name without folder, read after a file dialog
    QString initialFolder; // start folder

    // Each returns true when the user confirmed the dialog, false when it was cancelled.
    virtual bool showOpen() = 0;
    virtual bool showSave() = 0;
    virtual bool showPrinter() = 0;
};
