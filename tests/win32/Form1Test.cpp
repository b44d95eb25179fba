/*
 * Tests Form1 in the test's own process. WindowInFolder gives each test a fresh temporary folder,
 * named by process id, as the current directory, so pictures can be named bare. It also holds a
 * Form1 that ends through a RecordingEnd, which throws ProgramEnded instead of stopping the
 * process. BoxReader answers each message box the form opens and records what assistive technology
 * reads of it; without it the blocking box calls would not return. The tests cover picture naming,
 * box announcements, failure reports, a normal end and closing the window.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <oleacc.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Form1.h"
#include "RecordingEnd.h"
#include "TestPictures.h"
#include "WideText.h"

namespace tassula::testing {
namespace {

// The window in a folder of its own, which holds no pictures but those a
// test writes.
class WindowInFolder {
public:
    WindowInFolder() {
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
    }
    // Steps out to the parent first, so the folder is no longer the current directory while it is
    // removed.
    ~WindowInFolder() {
        std::filesystem::current_path(folder_.parent_path());
        std::filesystem::remove_all(folder_);
    }
    WindowInFolder(const WindowInFolder&) = delete;
    WindowInFolder& operator=(const WindowInFolder&) = delete;
    WindowInFolder(WindowInFolder&&) = delete;
    WindowInFolder& operator=(WindowInFolder&&) = delete;

    [[nodiscard]] Form1& Form() noexcept { return form_; }
    [[nodiscard]] const RecordingEnd& End() const noexcept { return end_; }
    [[nodiscard]] const std::filesystem::path& Folder() const noexcept { return folder_; }

    // The picture area's name, which assistive technology reads.
    [[nodiscard]] std::string PictureName() const {
        // Child control id 2 is the picture area.
        HWND image1 = GetDlgItem(form_.Window(), 2);
        // One extra character leaves room for the terminator GetWindowTextW writes; the string is
        // then cut to the count actually copied.
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(image1)) + 1, L'\0');
        text.resize(
            static_cast<std::size_t>(GetWindowTextW(image1, text.data(), static_cast<int>(text.size()))));
        return Narrow(text);
    }

private:
    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("tassula-form1-" + std::to_string(GetCurrentProcessId()));
    // Declared before form_ so it exists when form_ is built with it, and outlives form_ on
    // destruction.
    RecordingEnd end_;
    Form1 form_{GetModuleHandleW(nullptr), end_};
};

TEST(Form1, ShowsAPictureAndNamesItByItsDescription) {
    WindowInFolder window;
    // The file is written under a wide path with a non-ASCII letter but shown by its UTF-8 name,
    // so both spellings must reach the same file.
    WriteFile(window.Folder() / L"5\u00F5v.jpg", DescribedJpeg("Ilves kurkistaa kiveltä."));
    window.Form().ShowPicture("5õv.jpg");
    EXPECT_EQ(window.PictureName(), "Ilves kurkistaa kiveltä.");
}

// What a screen reader reads of the next box of this thread as it opens: its
// accessible description; the box is then answered Yes.
class BoxReader {
public:
    BoxReader() {
        // The timer callback gets no context, so the live reader is kept in a static. A thread
        // timer with no window fires through whatever message loop runs, including a modal box's.
        reader = this;
        SetTimer(nullptr, 0, 50, &BoxReader::Read);
    }
    BoxReader(const BoxReader&) = delete;
    BoxReader& operator=(const BoxReader&) = delete;
    BoxReader(BoxReader&&) = delete;
    BoxReader& operator=(BoxReader&&) = delete;
    ~BoxReader() { reader = nullptr; }

    std::vector<std::string> Descriptions;

private:
    static void CALLBACK Read(HWND /*window*/, UINT /*message*/, UINT_PTR /*timer*/, DWORD /*time*/) {
        // "#32770" is the window class of dialogs, which message boxes use.
        HWND box = FindWindowW(L"#32770", nullptr);
        if (box == nullptr || reader == nullptr) {
            return;
        }
        IAccessible* accessible = nullptr;
        std::string description = "<no object>";
        if (SUCCEEDED(AccessibleObjectFromWindow(box, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                 reinterpret_cast<void**>(&accessible)))) {
            VARIANT self{};
            self.vt = VT_I4;
            self.lVal = CHILDID_SELF;
            BSTR text = nullptr;
            description = SUCCEEDED(accessible->get_accDescription(self, &text)) && text != nullptr
                              ? Narrow(text)
                              : "<none>";
            SysFreeString(text);
            accessible->Release();
        }
        reader->Descriptions.push_back(description);
        // Yes ends a notice as OK does.
        PostMessageW(box, WM_COMMAND, IDYES, 0);
    }

    static inline BoxReader* reader = nullptr;
};

// Traced, the expected list runs thus. The first box adds the new caption before its question. The
// notice after it adds nothing. After a new picture and caption, the next box says the picture
// name, the caption and its text. Repeating the caption adds no news, so "Väärin!" stands alone.
// Showing the same picture again makes its name news once more.
TEST(Form1, ABoxSaysTheNewsOfItsStepBeforeItsText) {
    WindowInFolder window;
    WriteFile(window.Folder() / "0.jpg", DescribedJpeg("Yö."));
    BoxReader boxes;
    Form1& form = window.Form();
    form.SetButtonCaption("Katso kuvaa.");
    form.SetButtonEnabled(false);
    EXPECT_EQ(form.AskYesNo("Tassula", "Onko ilves kissa?"), Answer::Yes);
    form.ShowNotice("Tassula", "Oikein!");
    form.ShowPicture("0.jpg");
    form.SetButtonCaption("Hetkinen…");
    form.AskYesNo("Tassula", "Onko yö?");
    // The same caption again is no news; the same picture again is.
    form.SetButtonCaption("Hetkinen…");
    form.ShowNotice("Tassula", "Väärin!");
    form.ShowPicture("0.jpg");
    form.ShowNotice("Tassula", "Oikein!");
    EXPECT_EQ(boxes.Descriptions,
              (std::vector<std::string>{"Katso kuvaa. Onko ilves kissa?", "Oikein!", "Yö. Hetkinen… Onko yö?",
                                        "Väärin!", "Yö. Oikein!"}));
}

TEST(Form1, EndsWithAReportWhenAPictureCannotBeShown) {
    WindowInFolder window;
    struct Case {
        std::string_view Name;
        FileBytes Content;
        std::string_view Reason;
    };
    const FileBytes good = SolidJpeg(Blue);
    for (const Case& bad : {Case{"missing", {}, "tiedostoa ei löydy"},
                            Case{"truncated", good.substr(0, good.size() / 2), "ei ole ehjä JPEG-kuva"},
                            Case{"claiming 60000 x 60000", JpegClaimingSize(60000, 60000), "liian suuri"}}) {
        SCOPED_TRACE(bad.Name);
        // The missing case writes nothing, so no file of that name exists yet; later cases
        // overwrite the same file.
        if (bad.Name != "missing") {
            WriteFile(window.Folder() / "6vv.jpg", bad.Content);
        }
        try {
            // A failing picture must end through RecordingEnd's OnFail, which throws ProgramEnded
            // with Failed set, so reaching the next line means the form carried on.
            window.Form().ShowPicture("6vv.jpg");
            ADD_FAILURE() << "the program went on";
        } catch (const ProgramEnded& ended) {
            EXPECT_TRUE(ended.Failed);
        }
        EXPECT_EQ(window.End().Title(), "Tassula – virhe");
        const std::string& report = window.End().Report();
        EXPECT_NE(report.find("Tiedosto: 6vv.jpg"), std::string::npos) << report;
        EXPECT_NE(report.find("Kansio: " + Narrow(window.Folder().wstring())), std::string::npos) << report;
        EXPECT_NE(report.find(bad.Reason), std::string::npos) << report;
        // No picture came.
        EXPECT_EQ(window.PictureName(), "");
    }
}

TEST(Form1, TheGamesEndEndsTheProgramCleanly) {
    WindowInFolder window;
    try {
        // EndProgram should end through OnFinish, which throws ProgramEnded with Failed cleared.
        window.Form().EndProgram();
    } catch (const ProgramEnded& ended) {
        EXPECT_FALSE(ended.Failed);
        return;
    }
    ADD_FAILURE() << "the program went on";
}

TEST(Form1, ClosingTheWindowBeforeTheGameClosesItWithoutEndingTheProgram) {
    WindowInFolder window;
    HWND main = window.Form().Window();
    // SendMessageW handles the close synchronously; had ending been triggered, the ProgramEnded
    // throw would escape the test and fail it.
    SendMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(main));
}

}  // namespace
}  // namespace tassula::testing
