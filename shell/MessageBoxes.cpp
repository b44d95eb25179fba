#include "MessageBoxes.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "FixedWindow.h"

namespace tassula {
namespace {

// A message box fixes its size again as it shows and whenever its layout
// changes.
class Box : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event);
        LetGrowWhileMaximised(*this);
        return handled;
    }
};

// QMessageBox makes No its escape button by itself when none is set, so
// Escape and a close request would answer No. Neither may answer here.
class QuestionBox final : public Box {
public:
    using Box::Box;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        Box::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

void SetUpBox(QMessageBox& box, const QString& title, const QString& text) {
    box.setWindowTitle(title);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowModality(Qt::ApplicationModal);
    KeepFromMaximising(box);
}

}  // namespace

std::unique_ptr<QMessageBox> MakeQuestionBox(QWidget* parent, const QString& title, const QString& prompt) {
    auto box = std::make_unique<QuestionBox>(parent);
    SetUpBox(*box, title, prompt);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::Yes);
    return box;
}

std::unique_ptr<QMessageBox> MakeNoticeBox(QWidget* parent, const QString& title, const QString& text) {
    auto box = std::make_unique<Box>(parent);
    SetUpBox(*box, title, text);
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    return box;
}

std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* parent, const QString& title, const QString& report) {
    auto box = std::make_unique<Box>(QMessageBox::Critical, title, report, QMessageBox::Ok, parent);
    KeepFromMaximising(*box);
    return box;
}

Answer AskYesNo(QWidget* parent, const QString& title, const QString& prompt) {
    const auto box = MakeQuestionBox(parent, title, prompt);
    // Only the two buttons close the box, but should anything else end its
    // loop the question is simply asked again.
    for (;;) {
        box->exec();
        if (box->clickedButton() == box->button(QMessageBox::Yes)) {
            return Answer::Yes;
        }
        if (box->clickedButton() == box->button(QMessageBox::No)) {
            return Answer::No;
        }
    }
}

void ShowNotice(QWidget* parent, const QString& title, const QString& text) {
    MakeNoticeBox(parent, title, text)->exec();
}

}  // namespace tassula
