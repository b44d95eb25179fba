#pragma once

#include <QMessageBox>
#include <QString>
#include <memory>

#include "Answer.h"

namespace tassula {

// The boxes of the game take the news of the step before them (what changed
// on screen since the last box, empty when nothing did), which a screen
// reader gives before the box's text, on the braille line as in speech.

// A Yes/No box without an icon, Yes the default, that only its two buttons
// close: Escape and the title bar's close button leave it open.
std::unique_ptr<QMessageBox> MakeQuestionBox(QWidget* parent, const QString& title, const QString& prompt,
                                             const QString& news = {});

// An OK box without an icon that OK, Enter, Escape and the close button all
// close.
std::unique_ptr<QMessageBox> MakeNoticeBox(QWidget* parent, const QString& title, const QString& text,
                                           const QString& news = {});

// The box of the report that ends the program after a failure.
std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* parent, const QString& title, const QString& report);

// Runs a question box modally until Yes or No is pressed.
Answer AskYesNo(QWidget* parent, const QString& title, const QString& prompt, const QString& news = {});

// Runs a notice box modally until it is closed.
void ShowNotice(QWidget* parent, const QString& title, const QString& text, const QString& news = {});

}  // namespace tassula
