#pragma once

#include <QMessageBox>
#include <QString>
#include <memory>

#include "Answer.h"

namespace tassula {

// A Yes/No box without an icon, Yes the default, that only its two buttons
// close: Escape and the title bar's close button leave it open.
std::unique_ptr<QMessageBox> MakeQuestionBox(QWidget* parent, const QString& title, const QString& prompt);

// An OK box without an icon that OK, Enter, Escape and the close button all
// close.
std::unique_ptr<QMessageBox> MakeNoticeBox(QWidget* parent, const QString& title, const QString& text);

// The box of the report that ends the program after a failure.
std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* parent, const QString& title, const QString& report);

// Runs a question box modally until Yes or No is pressed.
Answer AskYesNo(QWidget* parent, const QString& title, const QString& prompt);

// Runs a notice box modally until it is closed.
void ShowNotice(QWidget* parent, const QString& title, const QString& text);

}  // namespace tassula
