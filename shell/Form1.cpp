#include "Form1.h"

#include <QCloseEvent>
#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QPushButton>

#include "AccessibleRoles.h"
#include "Announcer.h"
#include "FixedTexts.h"
#include "FixedWindow.h"
#include "LateAccessibility.h"
#include "MessageBoxes.h"
#include "Pause.h"
#include "PictureArea.h"
#include "PictureFile.h"
#include "ProgramEnd.h"
#include "QtPicture.h"
#include "QtText.h"
#include "ScreenReader.h"
#include "WindowDesign.h"

namespace tassula {
namespace {

constexpr QRect Geometry(DesignBox box) { return {box.Left, box.Top, box.Width, box.Height}; }

QFont ButtonFont() {
    QFont font;
    // Liberation Sans is what the scripts install; the others keep a plain
    // sans-serif face where it is missing.
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(ButtonFontPixels);
    font.setWeight(QFont::Normal);
    return font;
}

// The icon's three images: 32 x 32 in black and white, 32 x 32 and 16 x 16
// in the standard 16 colours. Read from PNG files, which Qt decodes itself,
// rather than from the icon file, for which it would search its plugins
// and load one as the window starts.
QIcon WindowIcon() {
    QIcon icon;
    for (const char* image : {":/icon/mono32.png", ":/icon/colour32.png", ":/icon/colour16.png"}) {
        QImageReader reader(QString::fromLatin1(image), "PNG");
        // Qt's own PNG reader, with no plugin asked whether it can read it.
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

}  // namespace

Form1::Form1(ProgramEnd& end)
    : end_(end),
      command1_(new QPushButton(this)),
      image1_(new PictureArea(this)),
      announcer_(new Announcer(this)) {
    InstallAccessibleRoles();
    new LateAccessibility(this);  // owned by the window
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ToQString(GameTitle));
    setWindowIcon(WindowIcon());
    // Nothing moves or resizes the controls, so neither may the window.
    setFixedSize(Geometry(ClientArea).size());
    KeepFromMaximising(*this);

    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(Geometry(ButtonBox));
    command1_->setFont(ButtonFont());
    command1_->setText(ToQString(StartCaption));
    command1_->setFocusPolicy(Qt::StrongFocus);
    // Enter presses the focused button too, as Space does.
    command1_->setAutoDefault(true);
    connect(command1_, &QPushButton::clicked, this, &Form1::StartGame);

    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(Geometry(PictureBox));

    setFocusProxy(command1_);
    command1_->setFocus();
}

void Form1::StartGame() { game_.Start(); }

void Form1::SetButtonCaption(std::string_view caption) {
    const QString text = ToQString(caption);
    if (text != command1_->text()) {
        command1_->setText(text);
        announcer_->AnnounceCaption(text);
    }
}

void Form1::SetButtonEnabled(bool enabled) { command1_->setEnabled(enabled); }

void Form1::ShowPicture(std::string_view fileName) {
    const QSize area = image1_->DevicePixelSize();
    DecodedPicture picture = ReadPicture(fileName, {area.width(), area.height()});
    if (!picture.Decoded()) {
        const QByteArray folder = QDir::currentPath().toUtf8();
        // The report comes last, not interrupted by news from before it.
        announcer_->Flush();
        end_.FailPicture(fileName, folder.toStdString(), picture.Error);
    }
    const QString description = ToQString(picture.Description);
    image1_->SetPicture(ToQImage(std::move(picture)), description);
    announcer_->AnnouncePicture(description);
}

Answer Form1::AskYesNo(std::string_view title, std::string_view prompt) {
    return tassula::AskYesNo(this, ToQString(title), ToQString(prompt), announcer_->TakeNews());
}

void Form1::ShowNotice(std::string_view title, std::string_view text) {
    tassula::ShowNotice(this, ToQString(title), ToQString(text), announcer_->TakeNews());
}

void Form1::PauseSeconds(int seconds) { tassula::PauseSeconds(seconds); }

void Form1::EndProgram() {
    announcer_->WaitUntilRead(ScreenReaderRunning());
    end_.Finish();
}

void Form1::closeEvent(QCloseEvent* event) {
    if (game_.ClosingEndsProgram()) {
        end_.Finish();
    }
    event->accept();
}

}  // namespace tassula
