# libjpeg-turbo for the Windows build: Debian ships none built for mingw, so
# Debian's own sources of the version Linux uses are fetched once into the
# build and cross-built statically, with the SIMD kernels (nasm).
include(${PROJECT_SOURCE_DIR}/cmake/StaticLibjpeg.cmake)
tassula_static_libjpeg(TARGET windowsJpeg PROJECT windows_libjpeg
    SOURCE DOWNLOAD_COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-debian-source libjpeg-turbo <SOURCE_DIR>
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release)
set(TASSULA_JPEG_LIBRARY windowsJpeg)
