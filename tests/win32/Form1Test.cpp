#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>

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
        HWND image1 = GetDlgItem(form_.Window(), 2);
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(image1)) + 1, L'\0');
        text.resize(
            static_cast<std::size_t>(GetWindowTextW(image1, text.data(), static_cast<int>(text.size()))));
        return Narrow(text);
    }

private:
    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("tassula-form1-" + std::to_string(GetCurrentProcessId()));
    RecordingEnd end_;
    Form1 form_{GetModuleHandleW(nullptr), end_};
};

TEST(Form1, ShowsAPictureAndNamesItByItsDescription) {
    WindowInFolder window;
    WriteFile(window.Folder() / L"5\u00F5v.jpg", DescribedJpeg("Ilves kurkistaa kiveltä."));
    window.Form().ShowPicture("5õv.jpg");
    EXPECT_EQ(window.PictureName(), "Ilves kurkistaa kiveltä.");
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
        if (bad.Name != "missing") {
            WriteFile(window.Folder() / "6vv.jpg", bad.Content);
        }
        try {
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
    SendMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(main));
}

}  // namespace
}  // namespace tassula::testing
