#pragma once

#include "core/DocumentState.h"

#include <QString>

// The editor state that all commands of the main window share. Created zeroed at start, handed to the
// window by reference, never saved.
struct EditorState
{
    DocumentState document;  // file, title and unsaved changes
    int recordCount = 0;     // records as last counted
    int lastKey = 0;         // code of the last key that passed the input rules; 100 after an import started
    int rememberedCaret = 0; // remembered caret, a line break counting as two characters
};

// Import marker written to lastKey before every import.
constexpr int kImportMarker = 100;

// Shell folder number of the user's documents folder.
constexpr int kDocumentsFolder = 5;

// Path of a special folder by its shell number, or "" when there is none.
QString specialFolderPath(int folderNumber);
