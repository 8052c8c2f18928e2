#pragma once

#include "menu/clsSystemMnu.h"

#include <QString>

class QWidget;
class QuoralisError;

// "language.ini" beside the program (tests point it elsewhere).
QString LanguageFilePath();
void setLanguageFilePath(const QString& path);

// The font family that stands for the design font "MS Sans Serif": the toolkit's default.
QString DesignFontFamily();

// Translates the window from its section of "language.ini" (the window's object name):
// the font rule, menu tags and pictures through Menuvell (when menuPictures is given), menu
// captions, captions of labels, buttons, check boxes, group boxes and tabs, the window
// caption, then tool tips. A missing key keeps the design text.
void ApplyLanguage(QWidget* window, const MenuImageList* menuPictures = nullptr);

// The error report box for an error raised in `procedure`.
void ReportError(QWidget* parent, const QString& procedure, const QuoralisError& error);
QString ErrorReportFor(const QString& procedure, const QuoralisError& error);
