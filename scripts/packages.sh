# The Debian packages the project needs, sourced by the scripts.
build_packages=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-svg-dev libjpeg62-turbo-dev icoutils
    fonts-liberation2 fonts-dejavu-core qt6-translations-l10n
)
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xdotool strace time procps iproute2 libxcb1-dev
    dbus-daemon dbus-bin at-spi2-core python3-gi gir1.2-atspi-2.0 locales
    weston qt6-wayland
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng libao4 openbox
    libglib2.0-bin dconf-gsettings-backend dconf-service gsettings-desktop-schemas
    desktop-file-utils appstream dpkg-dev binutils-mingw-w64-x86-64
    clang-tidy cppcheck gdb
)
# What Tassula.exe is cross-built, packaged and tested with.
windows_packages=(
    g++-mingw-w64-x86-64-posix mingw-w64-tools nasm googletest
    wine wine64 fonts-wine msitools wixl faketime python3 osslsigncode openssl
)
# What the web build is compiled, made into a site, and played and tested
# with: emscripten (whose tools run on Node.js), the font subsetter, the
# browsers. npm, for the browser driver, comes with some builds of Node.js
# and conflicts with Debian's package then: ensure_npm installs it only
# where it is missing.
web_packages=(emscripten fonttools python3-brotli fonts-liberation2 python3)
web_test_packages=(chromium firefox-esr webkit2gtk-driver)
ensure_npm() {
    command -v npm >/dev/null || "$(dirname "${BASH_SOURCE[0]}")/ensure-packages" nodejs npm
}
# What scripts/package builds with, and what its tests check and run it with.
package_packages=(git build-essential debhelper dpkg-dev lintian libglib2.0-bin x11-utils file)
# What scripts/fuzz builds with: clang and its sanitizer and fuzzer runtimes,
# and dpkg-source for Debian's libjpeg-turbo sources.
fuzz_packages=(clang libclang-rt-14-dev dpkg-dev)
# What the test on a fresh Debian 12 makes its minimal root with and enters
# it through.
fresh_debian_packages=(debootstrap slirp4netns iproute2 git)
bench_packages=(libbenchmark-dev xvfb xdotool time libxcb1-dev procps)
