#pragma once
// A one-line field of the program under test whose pastes read the clipboard
// through the given reader, as the fields of its window do. One definition
// per program: PasteField_pro.cpp, PasteField_compact.cpp.
#include <QLineEdit>

class ClipboardReader;

QLineEdit *pasteField(ClipboardReader *reader, QWidget *parent);
