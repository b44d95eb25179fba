/*
 * Tests the picture side of the game: how CleanDescription turns a raw comment into one line of
 * valid text, and how ReadPicture and DecodeJpeg handle real pictures from the game's folder as
 * well as files that are broken or missing on purpose. The file tests run under ReadPictureTest,
 * which moves the process into a fresh temporary folder for each test and back out afterwards.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Description.h"
#include "JpegDecoder.h"
#include "PictureFile.h"

namespace tassula {
namespace {

struct DescriptionCase {
    std::string_view Raw;
    std::size_t MaxCharacters;
    std::string_view Heard;
};

// The cases show the rules. Runs of white space become one space and the ends are trimmed. A
// leading "Description: " is dropped only at the very start. Each byte of broken or overlong UTF-8
// becomes one U+FFFD. The limit counts characters, not bytes, and a cut leaves no trailing space:
// "ab cd" at 3 gives "ab".
TEST(CleanDescription, GivesOneLineOfValidTextWithinItsLength) {
    const std::vector<DescriptionCase> cases{
        {"  Ilves\n\tkurkistaa  kiveltä. ", 500, "Ilves kurkistaa kiveltä."},
        {"Description: Ilves nukkuu.", 500, "Ilves nukkuu."},
        {"Description:  Ilves", 500, "Ilves"},
        {"Kuvaus: Description: Ilves", 500, "Kuvaus: Description: Ilves"},
        {"a\xFF"
         "b",
         500, "a\uFFFDb"},
        {"\xC0\xAF", 500, "\uFFFD\uFFFD"},                      // an overlong slash
        {"\xED\xA0\x80!", 500, "\uFFFD\uFFFD\uFFFD!"},          // a surrogate
        {"\xF4\x90\x80\x80", 500, "\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"p\xC3", 500, "p\uFFFD"},                              // cut short
        {"äöõ…–", 4, "äöõ…"},
        {"ab cd", 3, "ab"},
        {" \n ", 500, ""},
    };
    for (const DescriptionCase& example : cases) {
        EXPECT_EQ(CleanDescription(example.Raw, example.MaxCharacters), example.Heard) << example.Raw;
    }
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Each test runs in a folder of its own, as the game reads its pictures
// from the working directory.
class ReadPictureTest : public ::testing::Test {
protected:
    // The folder is named after the test, so each test of this fixture gets its own, and anything
    // left from an earlier run is removed before the folder is made anew.
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        folder_ = std::filesystem::temp_directory_path() /
                  ("tassula-picture-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        // The old working directory comes back first, so the process is not left inside the folder
        // it deletes.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }
    static std::filesystem::path OurPicture(std::string_view name) {
        // Built from a u8string, so a name such as "1õv.jpg" is read as UTF-8 whatever the
        // system's narrow encoding.
        return std::filesystem::path(TASSULA_PICTURES_DIR) / std::u8string(name.begin(), name.end());
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

TEST_F(ReadPictureTest, FindsANameWithAnOTildeAndTakesItsDescription) {
    std::filesystem::copy_file(OurPicture("1õv.jpg"), std::u8string(u8"1õv.jpg"));
    const DecodedPicture picture = ReadPicture("1õv.jpg", {});
    ASSERT_TRUE(picture.Decoded()) << picture.Error;
    EXPECT_EQ(picture.Size.Width, 976);
    EXPECT_EQ(picture.Size.Height, 752);
    EXPECT_GT(picture.Description.size(), 20U);
}

TEST_F(ReadPictureTest, DecodesNoLargerThanNeededToCoverTheArea) {
    const std::string content = ReadFile(OurPicture("0.jpg"));
    const struct {
        PixelSize Area;
        PixelSize Decoded;
    } cases[] = {
        {{488, 376}, {488, 376}}, {{489, 376}, {610, 470}}, {{120, 90}, {122, 94}}, {{}, {976, 752}}};
    for (const auto& example : cases) {
        const DecodedPicture picture = DecodeJpeg(std::as_bytes(std::span(content)), example.Area);
        ASSERT_TRUE(picture.Decoded()) << picture.Error;
        EXPECT_EQ(picture.Size.Width, example.Decoded.Width);
        EXPECT_EQ(picture.Size.Height, example.Decoded.Height);
    }
}

TEST_F(ReadPictureTest, RefusesWhatIsNotAPictureFileWithItsReason) {
    std::filesystem::create_directory("kansio.jpg");
    std::ofstream("roska.jpg") << "ei kuva";
    std::ofstream("valtava.jpg").close();
    // Only the size matters here: the file grows to one byte over MaxFileBytes without any content
    // being written.
    std::filesystem::resize_file("valtava.jpg", MaxFileBytes + 1);
    const std::string whole = ReadFile(OurPicture("0.jpg"));
    std::ofstream("katkennut.jpg", std::ios::binary) << whole.substr(0, whole.size() / 2);
    const struct {
        std::string_view Name;
        std::string_view Reason;
    } cases[] = {
        {"puuttuu.jpg", "tiedostoa ei löydy"},
        {"kansio.jpg", "se ei ole tavallinen tiedosto"},
        {"valtava.jpg", "tiedosto on liian suuri"},
        {"roska.jpg", "sisältö ei ole ehjä JPEG-kuva"},
        {"katkennut.jpg", "sisältö ei ole ehjä JPEG-kuva"},
    };
    for (const auto& example : cases) {
        const DecodedPicture picture = ReadPicture(example.Name, {});
        EXPECT_FALSE(picture.Decoded()) << example.Name;
        EXPECT_EQ(picture.Pixels, nullptr) << example.Name;
        // The reason is a prefix, and the error may carry more text after it.
        EXPECT_TRUE(picture.Error.starts_with(example.Reason)) << example.Name << ": " << picture.Error;
    }
}

}  // namespace
}  // namespace tassula
