/*
 * Tests the message-box helpers. It checks how question, notice and error boxes are set up, how
 * each closes by mouse and keyboard, the Finnish button labels, how the default button is read to
 * assistive technology, and that no box can stay maximised. Calls that run a modal box, AskYesNo
 * and ShowNotice, are driven by OnModalBox. It queues an action that runs inside the modal box's
 * event loop.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ButtonReading.h"
#include "MessageBoxes.h"
#include "Translations.h"

namespace tassula::testing {
namespace {

const QString Title = QStringLiteral("Tassula");
// The longest statement, with its double blank kept.
const QString Prompt = QStringLiteral(
    "Jokaisella ilveksellä sekä metsässä että häkissä on tiettyjä lempipaikkoja,  -puita, -kiviä ja "
    "\u2013kantoja. Oikein vai väärin?");

// Runs the action on the modal box once it is open.
void OnModalBox(std::function<void(QWidget*)> action) {
    // A zero-delay timer queued before a modal call fires only once that call's event loop runs,
    // when the box is the active modal widget. A failing QVERIFY here returns only from the
    // lambda, but it still marks the test failed.
    QTimer::singleShot(0, [action = std::move(action)] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box != nullptr);
        action(box);
    });
}

}  // namespace

class MessageBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void questionBoxIsSetUpAsAPlainYesNoBox();
    void enterAnswersYes();
    void escapeAndCloseLeaveTheQuestionOpen();
    void noIsChosenByMouseAndByKeyboard();
    void askYesNoWaitsForAButtonModally();
    void noticeBoxIsSetUpAsAPlainOkBox();
    void noticeClosesEveryWay_data();
    void noticeClosesEveryWay();
    void finnishDesktopLabelsTheButtonsInFinnish();
    void defaultButtonIsReadWithTheNewsAndTheText_data();
    void defaultButtonIsReadWithTheNewsAndTheText();
    void noBoxStaysMaximised_data();
    void noBoxStaysMaximised();
};

void MessageBoxesTest::questionBoxIsSetUpAsAPlainYesNoBox() {
    const auto box = MakeQuestionBox(nullptr, Title, Prompt);
    QCOMPARE(box->windowTitle(), Title);
    QCOMPARE(box->text(), Prompt);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(box->icon(), QMessageBox::NoIcon);
    QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box->buttons().size(), 2);
    // Yes is the default button, so Return chooses it.
    QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
}

void MessageBoxesTest::enterAnswersYes() {
    const auto box = MakeQuestionBox(nullptr, Title, Prompt);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // Return activates the default button and closes the box with Yes as the clicked button.
    QTest::keyClick(box.get(), Qt::Key_Return);
    QVERIFY(!box->isVisible());
    QCOMPARE(box->clickedButton(), box->button(QMessageBox::Yes));
}

void MessageBoxesTest::escapeAndCloseLeaveTheQuestionOpen() {
    const auto box = MakeQuestionBox(nullptr, Title, Prompt);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QTest::keyClick(box.get(), Qt::Key_Escape);
    QVERIFY(box->isVisible());
    // close() returns false because the close request is refused, and no button counts as clicked.
    QVERIFY(!box->close());
    QVERIFY(box->isVisible());
    QCOMPARE(box->clickedButton(), nullptr);
}

void MessageBoxesTest::noIsChosenByMouseAndByKeyboard() {
    const auto byMouse = MakeQuestionBox(nullptr, Title, Prompt);
    byMouse->show();
    // A mouse click on No closes the box even without waiting for it to be exposed.
    QTest::mouseClick(byMouse->button(QMessageBox::No), Qt::LeftButton);
    QVERIFY(!byMouse->isVisible());
    QCOMPARE(byMouse->clickedButton(), byMouse->button(QMessageBox::No));

    const auto byKeyboard = MakeQuestionBox(nullptr, Title, Prompt);
    byKeyboard->show();
    QVERIFY(QTest::qWaitForWindowExposed(byKeyboard.get()));
    // Focus starts on the default Yes; Tab moves it to No, and Space presses the focused button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!byKeyboard->isVisible());
    QCOMPARE(byKeyboard->clickedButton(), byKeyboard->button(QMessageBox::No));
}

void MessageBoxesTest::askYesNoWaitsForAButtonModally() {
    // Inside the modal loop, Escape and close are both refused before No is clicked, so AskYesNo
    // must keep waiting through them.
    OnModalBox([](QWidget* box) {
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(!box->close());
        QTest::mouseClick(static_cast<QMessageBox*>(box)->button(QMessageBox::No), Qt::LeftButton);
    });
    QCOMPARE(AskYesNo(nullptr, Title, Prompt), Answer::No);

    // The keypad Enter key, unlike Return above, also answers Yes.
    OnModalBox([](QWidget* box) { QTest::keyClick(box, Qt::Key_Enter); });
    QCOMPARE(AskYesNo(nullptr, Title, Prompt), Answer::Yes);
}

void MessageBoxesTest::noticeBoxIsSetUpAsAPlainOkBox() {
    const auto box = MakeNoticeBox(nullptr, Title, QStringLiteral("Väärin!"));
    QCOMPARE(box->windowTitle(), Title);
    QCOMPARE(box->text(), QStringLiteral("Väärin!"));
    QCOMPARE(box->icon(), QMessageBox::NoIcon);
    QCOMPARE(box->standardButtons(), QMessageBox::Ok);
    QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Ok));
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
}

void MessageBoxesTest::noticeClosesEveryWay_data() {
    // Each number selects one way of closing the notice in the switch below.
    QTest::addColumn<int>("way");
    QTest::newRow("OK") << 0;
    QTest::newRow("Enter") << 1;
    QTest::newRow("Escape") << 2;
    QTest::newRow("close button") << 3;
}

void MessageBoxesTest::noticeClosesEveryWay() {
    QFETCH(int, way);
    // Set only by the queued action, so it shows the notice really ran a modal loop that the
    // action closed.
    bool closing = false;
    OnModalBox([way, &closing](QWidget* box) {
        closing = true;
        switch (way) {
            case 0:
                QTest::mouseClick(static_cast<QMessageBox*>(box)->button(QMessageBox::Ok), Qt::LeftButton);
                break;
            case 1:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case 2:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            default:
                // Stands for the window's close button. Unlike the question box, the notice
                // accepts both this and Escape.
                box->close();
        }
    });
    ShowNotice(nullptr, Title, QStringLiteral("Oikein!"));
    QVERIFY(closing);
}

void MessageBoxesTest::finnishDesktopLabelsTheButtonsInFinnish() {
    // The installed translations stay on the application for the tests that run after this one.
    // Those tests compare button names with the buttons' own texts, not with fixed words.
    QVERIFY(
        InstallQtTranslations(*QCoreApplication::instance(), QLocale(QLocale::Finnish, QLocale::Finland)));
    const auto question = MakeQuestionBox(nullptr, Title, Prompt);
    // remove('&') drops the mnemonic marker that the translated text may carry.
    QCOMPARE(question->button(QMessageBox::Yes)->text().remove('&'), QStringLiteral("Kyllä"));
    QCOMPARE(question->button(QMessageBox::No)->text().remove('&'), QStringLiteral("Ei"));
    const auto notice = MakeNoticeBox(nullptr, Title, QStringLiteral("Oikein!"));
    QCOMPARE(notice->button(QMessageBox::Ok)->text().remove('&'), QStringLiteral("OK"));
}

void MessageBoxesTest::defaultButtonIsReadWithTheNewsAndTheText_data() {
    QTest::addColumn<bool>("question");
    QTest::addColumn<QString>("news");
    // The news, when there is any, comes first, then the box's text, then the button's name.
    QTest::addColumn<QString>("before");  // what is read before the button's name
    const QString picture = QStringLiteral("Aurinkoinen niitty.");
    QTest::newRow("question after news") << true << picture << picture + ' ' + Prompt;
    // With no news, only the prompt comes before the button's name.
    QTest::newRow("question, nothing new") << true << QString() << Prompt;
    QTest::newRow("notice after news") << false << picture << picture + QStringLiteral(" Väärin!");
}

void MessageBoxesTest::defaultButtonIsReadWithTheNewsAndTheText() {
    QFETCH(bool, question);
    QFETCH(QString, news);
    QFETCH(QString, before);
    const auto box = question ? MakeQuestionBox(nullptr, Title, Prompt, news)
                              : MakeNoticeBox(nullptr, Title, QStringLiteral("Väärin!"), news);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // Focus reaches the default button after the box is activated, so this polls.
    QTRY_COMPARE(box->focusWidget(), static_cast<QWidget*>(box->defaultButton()));
    // The button's name is still its visible label.
    const QString name = QAccessible::queryAccessibleInterface(box->defaultButton())->text(QAccessible::Name);
    QCOMPARE(name, box->defaultButton()->text().remove('&'));

    // The full reading is the news and text followed by the button's own name, joined by single
    // spaces.
    QCOMPARE(ButtonReading(*box->defaultButton()), before + ' ' + name);
    // The box's visible text, related to the button, is not read once more
    // as a text of the box's own, which a label that labels nothing is.
    for (QLabel* label : box->findChildren<QLabel*>()) {
        const bool labelsSomething =
            !QAccessible::queryAccessibleInterface(label)->relations(QAccessible::Labelled).isEmpty();
        // A visible, non-empty label must label something, so its text is read through the button
        // and not again on its own.
        QVERIFY(label->isHidden() || label->text().isEmpty() || labelsSomething);
    }
    if (question) {
        QAbstractButton* no = box->button(QMessageBox::No);
        // The other button is read by its name alone; the news and the text go only with the
        // default button.
        QCOMPARE(ButtonReading(*no), no->text().remove('&'));
    }
    // What a sighted player sees stays as it was.
    QCOMPARE(box->text(), question ? Prompt : QStringLiteral("Väärin!"));
}

void MessageBoxesTest::noBoxStaysMaximised_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("question") << 0;
    QTest::newRow("notice") << 1;
    QTest::newRow("error report") << 2;
}

void MessageBoxesTest::noBoxStaysMaximised() {
    QFETCH(int, kind);
    const auto box = kind == 0   ? MakeQuestionBox(nullptr, Title, Prompt)
                     : kind == 1 ? MakeNoticeBox(nullptr, Title, QStringLiteral("Oikein!"))
                                 : MakeErrorBox(nullptr, Title, QStringLiteral("Kuvaa ei voitu näyttää."));
    // None of the boxes offers a maximise button, but each can still be closed by the window's
    // close button.
    QVERIFY(!box->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(box->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const QSize size = box->size();
    box->showMaximized();
    QTRY_VERIFY(!box->isMaximized());
    // A forced maximise is undone, and the box returns to the size it had when first shown.
    QTRY_COMPARE(box->size(), size);
}

}  // namespace tassula::testing

// Modal boxes and key and mouse clicks need a full application object.
QTEST_MAIN(tassula::testing::MessageBoxesTest)
#include "MessageBoxesTest.moc"
