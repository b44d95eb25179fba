// Writes test pictures:
//   tassula_test_pictures FOLDER         the seventeen files a game may ask
//                                        for, small and each of its own colour
//   tassula_test_pictures --claim W H F  a small JPEG whose header claims W x H
//   tassula_test_pictures --png F        a PNG picture under any name
//   tassula_test_pictures --scans F      a progressive JPEG with a scan too many
//   tassula_test_pictures --arithmetic F an arithmetic-coded JPEG
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <span>
#include <string>
#include <string_view>

#include "JpegFlavours.h"
#include "PictureBounds.h"
#include "TestPictures.h"

namespace tassula::testing {
namespace {

constexpr std::string_view Usage =
    "usage: tassula_test_pictures FOLDER | --claim W H FILE | --png FILE | --scans FILE | --arithmetic FILE\n";

// Writes what the arguments ask for; false if they ask for nothing known.
bool WritePictures(std::span<char*> arguments) {
    const auto is = [&](std::string_view option, std::size_t count) {
        return arguments.size() == count && arguments[1] == option;
    };
    if (is("--claim", 5)) {
        WriteFile(arguments[4], JpegClaimingSize(std::stoi(arguments[2]), std::stoi(arguments[3])));
    } else if (is("--png", 3)) {
        WriteFile(arguments[2], PngPicture());
    } else if (is("--scans", 3)) {
        WriteFile(arguments[2], ScanBomb(Flat(256, 256), MaxScans + 2, false));
    } else if (is("--arithmetic", 3)) {
        JpegFlavour arithmetic;
        arithmetic.Arithmetic = true;
        WriteFile(arguments[2], EncodeJpeg(Noise(96, 72), arithmetic));
    } else if (arguments.size() == 2 && !std::string_view(arguments[1]).starts_with("--")) {
        const std::filesystem::path folder(arguments[1]);
        int index = 0;
        for (const char* name :
             {"0.jpg", "1.jpg", "2.jpg", "3.jpg", "4.jpg", "1vv.jpg", "2vv.jpg", "3vv.jpg", "4vv.jpg",
              "5vv.jpg", "6vv.jpg", "1õv.jpg", "2õv.jpg", "3õv.jpg", "4õv.jpg", "5õv.jpg", "6õv.jpg"}) {
            const auto channel = [&](int step) {
                return static_cast<std::uint8_t>(40 + (index * step) % 200);
            };
            WriteFile(folder / name, SolidJpeg({channel(53), channel(97), channel(151)}, 96, 72));
            ++index;
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace
}  // namespace tassula::testing

int main(int argc, char* argv[]) {
    try {
        if (!tassula::testing::WritePictures(std::span(argv, static_cast<std::size_t>(argc)))) {
            std::cerr << tassula::testing::Usage;
            return 2;
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
