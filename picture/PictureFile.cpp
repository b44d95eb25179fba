#include "PictureFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "FileReasons.h"
#include "JpegDecoder.h"

#ifdef _WIN32
#include <windows.h>
#endif

// The file is reached with C's own calls rather than std::filesystem and
// streams, whose locale machinery would add most of a megabyte to a Windows
// program that links the C++ library statically.
namespace tassula {
namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

#ifdef _WIN32
// Windows takes a name with an "õ" whole only as UTF-16.
using NativeName = std::wstring;
using Facts = struct _stat64;

NativeName NativeNameOf(std::string_view utf8Name) {
    const auto length = static_cast<int>(utf8Name.size());
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8Name.data(), length, nullptr, 0);
    std::wstring name(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8Name.data(), length, name.data(), wideLength);
    return name;
}

int Inspect(const NativeName& name, Facts& facts) { return _wstat64(name.c_str(), &facts); }
bool IsRegular(const Facts& facts) { return (facts.st_mode & _S_IFMT) == _S_IFREG; }
File Open(const NativeName& name) { return {_wfopen(name.c_str(), L"rb"), &std::fclose}; }
#else
using NativeName = std::string;
using Facts = struct stat;

NativeName NativeNameOf(std::string_view utf8Name) { return NativeName(utf8Name); }
int Inspect(const NativeName& name, Facts& facts) { return ::stat(name.c_str(), &facts); }
bool IsRegular(const Facts& facts) { return S_ISREG(facts.st_mode); }
File Open(const NativeName& name) { return {std::fopen(name.c_str(), "rb"), &std::fclose}; }
#endif

std::string Unreadable() { return UnreadableFile(std::generic_category().message(errno)); }

}  // namespace

DecodedPicture ReadPicture(std::string_view fileName, PixelSize atLeast) {
    const NativeName name = NativeNameOf(fileName);
    Facts facts{};
    if (Inspect(name, facts) != 0) {
        return errno == ENOENT ? Refused(std::string(MissingFile)) : Refused(Unreadable());
    }
    if (!IsRegular(facts)) {
        return Refused(std::string(NotRegularFile));
    }
    const auto size = static_cast<std::uintmax_t>(facts.st_size);
    if (size > MaxFileBytes) {
        return Refused(TooLargeFile(size));
    }
    const File file = Open(name);
    if (!file) {
        return Refused(Unreadable());
    }
    // One byte more than the bound tells a file that grew since.
    std::vector<std::byte> content(static_cast<std::size_t>(size) + 1);
    content.resize(std::fread(content.data(), 1, content.size(), file.get()));
    if (std::ferror(file.get()) != 0) {
        return Refused(Unreadable());
    }
    if (content.size() > MaxFileBytes) {
        return Refused(TooLargeFileOver(MaxFileBytes));
    }
    return DecodeJpeg(content, atLeast);
}

}  // namespace tassula
