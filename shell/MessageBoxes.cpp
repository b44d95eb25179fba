#include "MessageBoxes.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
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

// A braille display shows the focused button, starting at its first cell,
// and a screen reader puts there first the label that labels the button; a
// box's own text, an unrelated label, is only said as the box opens and
// stands on the braille line left of the display, never read. So the default
// button is labelled by the news and the text: Qt relates a button to a label
// among its siblings whose buddy it is, so that label stands, unseen, among
// the buttons. The box's own text gets the same buddy: related, it is not
// said again as the box's text.
void LabelDefaultButton(QMessageBox& box, const QString& news) {
    QPushButton* button = box.defaultButton();
    auto* label = new QLabel(button->parentWidget());
    label->hide();
    label->setAccessibleName(news.isEmpty() ? box.text() : news + QLatin1Char(' ') + box.text());
    label->setBuddy(button);
    // Qt's own name for the box's text; were it ever renamed, the text would
    // only be said twice.
    if (auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        text->setBuddy(button);
    }
}

}  // namespace

std::unique_ptr<QMessageBox> MakeQuestionBox(QWidget* parent, const QString& title, const QString& prompt,
                                             const QString& news) {
    auto box = std::make_unique<QuestionBox>(parent);
    SetUpBox(*box, title, prompt);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::Yes);
    LabelDefaultButton(*box, news);
    return box;
}

std::unique_ptr<QMessageBox> MakeNoticeBox(QWidget* parent, const QString& title, const QString& text,
                                           const QString& news) {
    auto box = std::make_unique<Box>(parent);
    SetUpBox(*box, title, text);
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    LabelDefaultButton(*box, news);
    return box;
}

std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* parent, const QString& title, const QString& report) {
    auto box = std::make_unique<Box>(QMessageBox::Critical, title, report, QMessageBox::Ok, parent);
    KeepFromMaximising(*box);
    return box;
}

Answer AskYesNo(QWidget* parent, const QString& title, const QString& prompt, const QString& news) {
    const auto box = MakeQuestionBox(parent, title, prompt, news);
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

void ShowNotice(QWidget* parent, const QString& title, const QString& text, const QString& news) {
    MakeNoticeBox(parent, title, text, news)->exec();
}

}  // namespace tassula
